#!/usr/bin/env bash
# Checks every C++ file git knows against the project's .clang-format, without changing any,
# and names the files that differ (`clang-format -i FILE` mends one).
set -euo pipefail
cd "$(dirname "$0")/.."
files=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] && files+=("$file")
done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c')
# One run for all: it reports each place that differs as FILE:LINE:COL: error: ...
if report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
    echo "${#files[@]} files formatted as .clang-format says"
    exit 0
fi
differ=$(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
if [ -z "$differ" ]; then
    printf '%s\n' "$report"
    exit 1
fi
printf 'not formatted as .clang-format says: %s\n' $differ
echo "$(printf '%s\n' "$differ" | wc -l) of ${#files[@]} files differ; mend each with: clang-format -i FILE"
exit 1

# Stages of ./test: each is announced before it starts, its output is indented under it, a line
# says it is still going when it has been quiet for 8 s, and its time is printed at its end.
# Sourced by ./test.

# stage TITLE COMMAND...: runs the command as one announced stage; gives its status.
stage() {
    local title=$1
    shift
    local started=$SECONDS
    echo "== $title"
    set +e
    "$@" 2>&1 | keep_talking "$started"
    local status=${PIPESTATUS[0]}
    set -e
    if [ "$status" -eq 0 ]; then
        echo "   done in $((SECONDS - started)) s"
    else
        echo "   FAILED after $((SECONDS - started)) s: $title"
    fi
    return "$status"
}

# Copies its input, indented, and says it is still busy whenever the input is quiet for 8 s.
keep_talking() {
    local started=$1 line status
    while true; do
        IFS= read -r -t 8 line
        status=$?
        if [ "$status" -eq 0 ]; then
            printf '   %s\n' "$line"
        elif [ "$status" -gt 128 ]; then
            [ -z "$line" ] || printf '   %s\n' "$line"
            printf '   ... still busy, %d s\n' "$((SECONDS - started))"
        else
            [ -z "$line" ] || printf '   %s\n' "$line"
            return 0
        fi
    done
}

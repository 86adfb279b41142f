"""Two whole games of the real binary in tmux, played like a player to an end screen."""

import os
import subprocess
import sys

binary, project = sys.argv[1], sys.argv[2]
here = os.path.dirname(os.path.abspath(__file__))
result = subprocess.run([sys.executable, os.path.join(here, "play_games.py"), "2", binary, project])
print("all passed" if result.returncode == 0 else "FAIL")
sys.exit(result.returncode)

"""Two whole games of the real binary in tmux, played like a player to an end screen: the same
game answered 1 (it is won) and answered 2 (it is lost)."""

import os
import subprocess
import sys

from tmuxgame import SEEDS

binary, project = sys.argv[1], sys.argv[2]
here = os.path.dirname(os.path.abspath(__file__))
result = subprocess.run([sys.executable, os.path.join(here, "play_games.py"), "2", binary, project,
                         str(SEEDS["whole games"])])
print("all passed" if result.returncode == 0 else "FAIL")
sys.exit(result.returncode)

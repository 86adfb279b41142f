// The page's own side of the game: its keys, the game's log and what the page says around the
// screen, before and once the game has ended. The screen itself is the engine's
// (engine/web/bridge.js); window.dungeon lets tests and measurements look in.
(function () {
  'use strict';
  const named = { Escape: 27, Enter: 13, Backspace: 127 };
  const bridge = Module.bridge;
  const screen = document.getElementById('screen');
  const bar = document.getElementById('bar');

  let ended = false;
  const state = Object.assign(bridge.stats, {
    seed: null,
    log: [],
    ended: false,
    // How many frames the game has run: the screen is the last one's (the frames it slept
    // through since change nothing).
    framesRun: () => Module._dungeon_frames_run(),
    text: () => Array.from(screen.children, row => row.textContent.replace(/ +$/, '')).join('\n') + '\n',
  });
  window.dungeon = state;

  function keyCode(event) {
    if (event.ctrlKey || event.metaKey || event.altKey) {
      return bridge.NO_KEY;
    }
    if (event.key.length === 1 && event.key.charCodeAt(0) < 128) {
      return event.key.charCodeAt(0);
    }
    return named[event.key] ?? bridge.NO_KEY;
  }

  document.addEventListener('keydown', event => {
    const key = ended ? bridge.NO_KEY : keyCode(event);
    if (key === bridge.NO_KEY) {
      return;
    }
    event.preventDefault();
    bridge.pushKey(key);
  });

  function showEnd(status, why) {
    if (ended) {
      return;
    }
    ended = true;
    state.ended = true;
    bridge.dropKeys();
    const parts = [];
    parts.push(document.createTextNode(why ? 'The game could not start: ' + why + '. ' :
                                             'The game has ended. '));
    parts.push(...Module.link.endParts()); // game links (web/link.js)
    if (state.log.length > 0) {
      const link = document.createElement('a');
      link.download = 'dungeon.log';
      link.href = URL.createObjectURL(new Blob([state.log.join('\n') + '\n'], { type: 'text/plain' }));
      link.id = 'log';
      link.textContent = 'Download its log';
      parts.push(link, document.createTextNode(' (it replays with dungeon-replay) or '));
    }
    const again = document.createElement('a');
    again.href = location.pathname;
    again.id = 'new-game';
    again.textContent = 'start a new game';
    parts.push(again, document.createTextNode('.'));
    bar.replaceChildren(...parts);
  }

  Object.assign(Module.page, {
    seed() {
      const asked = new URLSearchParams(location.search).get('seed');
      if (asked !== null && /^\d{1,10}$/.test(asked) && Number(asked) <= 4294967295) {
        return Number(asked);
      }
      return -1;
    },
    started(seed) {
      state.seed = seed;
      const link = document.createElement('a');
      link.href = '?seed=' + seed;
      link.textContent = 'game ' + seed;
      bar.replaceChildren(document.createTextNode('Keys as in the terminal: the bottom-right ' +
                                                  'corner says what they do. This is '),
                          link, document.createTextNode(' (a link to play it again).'));
      // Before the display opens: the bar now takes room from the screen.
      bridge.measureAgain();
    },
    logLine(line) {
      state.log.push(line);
    },
    ended: showEnd,
  });
  Module.onAbort = what => showEnd(-1, 'it stopped (' + what + ')');
})();

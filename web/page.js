// The page's side of the game: the screen as rows of text, the keys, the live region, the log
// and what the page says once the game has ended. The engine calls Module.page
// (engine/web/PageBridge.cpp); window.dungeon lets tests and measurements look in.
(function () {
  'use strict';
  const RESIZE = -2;
  const NO_KEY = -1;
  const named = { Escape: 27, Enter: 13, Backspace: 127 };

  const screen = document.getElementById('screen');
  const bar = document.getElementById('bar');
  const speech = document.getElementById('speech');
  const probe = document.getElementById('probe');

  const keys = [];
  let wake = null;
  let keyDownAt = null;
  let size = measure();
  let ended = false;
  const state = {
    seed: null,
    log: [],
    firstScreenMs: null,
    // From a key to the rows it changed, and to the next animation frame after them.
    keyToRowsMs: [],
    keyToScreenMs: [],
    spoken: [],
    // How often the game's wait gave control back to it (a key or the end of a sleep).
    wakes: 0,
    ended: false,
    // How many frames the game has run: the screen is the last one's (the frames it slept
    // through since change nothing).
    framesRun: () => Module._dungeon_frames_run(),
    text: () => Array.from(screen.children, row => row.textContent.replace(/ +$/, '')).join('\n') + '\n',
  };
  window.dungeon = state;

  function measure() {
    const cell = probe.getBoundingClientRect();
    const width = cell.width / 10;
    const height = cell.height;
    return {
      columns: Math.floor((screen.clientWidth + 0.5) / width),
      rows: Math.floor((screen.clientHeight + 0.5) / height),
    };
  }

  function queue(key) {
    keys.push(key);
    if (wake) {
      const resolve = wake;
      wake = null;
      resolve(true);
    }
  }

  function keyCode(event) {
    if (event.ctrlKey || event.metaKey || event.altKey) {
      return NO_KEY;
    }
    if (event.key.length === 1 && event.key.charCodeAt(0) < 128) {
      return event.key.charCodeAt(0);
    }
    return named[event.key] ?? NO_KEY;
  }

  document.addEventListener('keydown', event => {
    const key = ended ? NO_KEY : keyCode(event);
    if (key === NO_KEY) {
      return;
    }
    event.preventDefault();
    keyDownAt = performance.now();
    queue(key);
  });

  // The screen's room changes with the window, the zoom and the bar under it.
  function remeasure() {
    const now = measure();
    if (now.columns !== size.columns || now.rows !== size.rows) {
      size = now;
      queue(RESIZE);
    }
  }
  new ResizeObserver(remeasure).observe(screen);

  function rowElement(y) {
    return screen.children[y];
  }

  function cells(bytes, colors) {
    const parts = [];
    let start = 0;
    for (let x = 1; x <= bytes.length; ++x) {
      if (x < bytes.length && colors[x] === colors[start]) {
        continue;
      }
      const text = String.fromCharCode.apply(null, bytes.subarray(start, x));
      const color = colors[start] & 7;
      if (color === 7 || text.trim() === '') {
        parts.push(document.createTextNode(text));
      } else {
        const span = document.createElement('span');
        span.className = 'c' + color;
        span.textContent = text;
        parts.push(span);
      }
      start = x;
    }
    return parts;
  }

  function noteScreenShown() {
    if (state.firstScreenMs === null) {
      // performance.now() counts from the moment the page was opened.
      state.firstScreenMs = performance.now();
    }
    if (keyDownAt !== null) {
      const pressed = keyDownAt;
      keyDownAt = null;
      state.keyToRowsMs.push(performance.now() - pressed);
      requestAnimationFrame(() => state.keyToScreenMs.push(performance.now() - pressed));
    }
  }

  function showEnd(status, why) {
    if (ended) {
      return;
    }
    ended = true;
    state.ended = true;
    keys.length = 0;
    const parts = [];
    parts.push(document.createTextNode(why ? 'The game could not start: ' + why + '. ' :
                                             'The game has ended. '));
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

  Module.page = {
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
      size = measure();
    },
    setRowCount(rows) {
      while (screen.children.length < rows) {
        const row = document.createElement('div');
        row.className = 'row';
        screen.appendChild(row);
      }
      while (screen.children.length > rows) {
        screen.lastChild.remove();
      }
    },
    setRow(y, bytes, colors) {
      rowElement(y).replaceChildren(...cells(bytes, colors));
      noteScreenShown();
    },
    speak(text) {
      state.spoken.push(text);
      speech.replaceChildren(...text.split('\n').map(line => {
        const p = document.createElement('p');
        p.textContent = line;
        return p;
      }));
    },
    windowColumns: () => size.columns,
    windowRows: () => size.rows,
    takeKey: () => (keys.length > 0 ? keys.shift() : NO_KEY),
    hasKey: () => keys.length > 0,
    waitForKey(milliseconds) {
      return new Promise(resolve => {
        const timer = setTimeout(() => {
          state.wakes += 1;
          wake = null;
          resolve(false);
        }, milliseconds);
        wake = key => {
          state.wakes += 1;
          clearTimeout(timer);
          resolve(key);
        };
      });
    },
    logLine(line) {
      state.log.push(line);
    },
    ended: showEnd,
  };
  Module.onAbort = what => showEnd(-1, 'it stopped (' + what + ')');
})();

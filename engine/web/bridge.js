// The engine's half of the page bridge: the calls engine/web/PageBridge.cpp makes, in
// Module.page, on the elements the page provides: #screen (one element per screen row), #speech
// (a polite live region) and #probe (ten cells of the screen's font, which measure a cell).
// The page adds its own calls to Module.page and hands its keys to Module.bridge.
(function () {
  'use strict';
  const RESIZE = -2;
  const NO_KEY = -1;

  const screen = document.getElementById('screen');
  const speech = document.getElementById('speech');
  const probe = document.getElementById('probe');

  const keys = [];
  let wake = null;
  let keyDownAt = null;
  let size = measure();
  // What tests and measurements read (the page shows them as window.dungeon).
  const stats = {
    firstScreenMs: null,
    // From a key to the rows it changed, and to the next animation frame after them.
    keyToRowsMs: [],
    keyToScreenMs: [],
    spoken: [],
    // How often the game's wait gave control back to it (a key or the end of a sleep).
    wakes: 0,
    // How long the wait the game is in was asked to last, in ms (0 while it runs): a wait of
    // more than two frames follows only a frame that changed nothing.
    waitingMs: 0,
  };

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

  // The screen's room changes with the window, the zoom and whatever the page puts beside it.
  function remeasure() {
    const now = measure();
    if (now.columns !== size.columns || now.rows !== size.rows) {
      size = now;
      queue(RESIZE);
    }
  }
  new ResizeObserver(remeasure).observe(screen);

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
    if (stats.firstScreenMs === null) {
      // performance.now() counts from the moment the page was opened.
      stats.firstScreenMs = performance.now();
    }
    if (keyDownAt !== null) {
      const pressed = keyDownAt;
      keyDownAt = null;
      stats.keyToRowsMs.push(performance.now() - pressed);
      requestAnimationFrame(() => stats.keyToScreenMs.push(performance.now() - pressed));
    }
  }

  Module.bridge = {
    NO_KEY,
    stats,
    // A key (Keyboard codes) for the game, from the page's keyboard or its buttons.
    pushKey(key) {
      keyDownAt = performance.now();
      queue(key);
    },
    dropKeys() {
      keys.length = 0;
    },
    // The page changed what surrounds the screen before the display opened: no resize to tell.
    measureAgain() {
      size = measure();
    },
    // The page changed the screen's font: a resize for the game when the cells it counts changed.
    remeasure,
  };

  Module.page = {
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
      screen.children[y].replaceChildren(...cells(bytes, colors));
      noteScreenShown();
    },
    speak(text) {
      stats.spoken.push(text);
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
      stats.waitingMs = milliseconds;
      return new Promise(resolve => {
        const timer = setTimeout(() => {
          stats.wakes += 1;
          stats.waitingMs = 0;
          wake = null;
          resolve(false);
        }, milliseconds);
        wake = key => {
          stats.wakes += 1;
          stats.waitingMs = 0;
          clearTimeout(timer);
          resolve(key);
        };
      });
    },
  };
})();

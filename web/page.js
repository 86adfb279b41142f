// The page's own side of the game: what it says around the screen (its heading and a few words
// for a newcomer, the seed, the end in words), its keys and key buttons, the font that fits the
// screen in the window, and the game's log. The screen itself is the engine's
// (engine/web/bridge.js); window.dungeon lets tests and measurements look in.
(function () {
  'use strict';
  const named = { Escape: 27, Enter: 13, Backspace: 127 };
  const bridge = Module.bridge;
  const screen = document.getElementById('screen');
  const probe = document.getElementById('probe');
  const bar = document.getElementById('bar');
  const keysBox = document.getElementById('keys');
  const about = document.getElementById('about');
  const endPanel = document.getElementById('end');
  const endActions = document.getElementById('end-actions');
  const speech = document.getElementById('speech');
  const words = document.getElementById('words');

  const LARGEST_SEED = 4294967295;
  const INTRO_FOLDED = 'dungeon.introFolded';
  // The layout of a phone held sideways (shell.html), and a phone held upright.
  const SIDEWAYS = '(orientation: landscape) and (max-height: 600px)';
  const PHONE = SIDEWAYS + ', (max-width: 600px)';
  // The screen's font: the largest that shows the whole grid, else the largest that shows
  // FOLDED_ROWS of the folded grid (a classic terminal's height, the page's own choice) with
  // characters of at least LEAST_FONT, never larger than LARGEST_FONT.
  const FOLDED_ROWS = 24;
  const LINE_HEIGHT = 1.2;
  const LARGEST_FONT = 18;
  const LEAST_FONT = 12;

  // The game's numbers, as the game tells them when it starts (web/GamePage.h): the walk's
  // length, the party's names in order, the grid's columns and rows.
  let game = null;
  let ended = false;
  // Whether a key came from a keyboard: without one, a touch screen is what the player holds.
  let keyboardSeen = false;
  let endedAt = 0;
  let seedNote = '';
  // The address's ?seed= when it is not the seed played; null when there is none.
  let seedAsked = null;
  // What another part of the page adds to the end's actions: functions of the end's facts that
  // give a control.
  const endActionMakers = [];
  const state = Object.assign(bridge.stats, {
    seed: null,
    // The largest seed an address may ask for, for the other scripts of the page too.
    largestSeed: LARGEST_SEED,
    log: [],
    ended: false,
    fontPx: null,
    // How many frames the game has run: the screen is the last one's (the frames it slept
    // through since change nothing).
    framesRun: () => Module._dungeon_frames_run(),
    text: () => Array.from(screen.children, row => row.textContent.replace(/ +$/, '')).join('\n') + '\n',
    keys: () => Array.from(keysBox.children, button => button.textContent),
    addEndAction: make => endActionMakers.push(make),
  });
  window.dungeon = state;

  // The heading's few words stay folded for a player who folded them once; on a phone they
  // start folded, since opened they take the room of the whole screen (upright) or cover it
  // (sideways).
  let folded = null;
  try {
    folded = localStorage.getItem(INTRO_FOLDED);
  } catch (error) {
    // No storage (a private window, file:// in some browsers): the words stay open.
  }
  if (folded === 'yes' || (folded === null && matchMedia(PHONE).matches)) {
    about.open = false;
  }
  // Only the player's own folding is remembered: a click on the fold (Enter on it is one) comes
  // before the fold opens or closes.
  about.querySelector('summary').addEventListener('click', () => {
    try {
      localStorage.setItem(INTRO_FOLDED, about.open ? 'yes' : 'no');
    } catch (error) {
      // Not remembered then.
    }
  });

  function currentFont() {
    return parseFloat(getComputedStyle(probe).fontSize);
  }

  function fitScreen() {
    const width = screen.clientWidth;
    const height = screen.clientHeight;
    if (width === 0 || height === 0 || game === null) {
      return;
    }
    const cellPerFont = probe.getBoundingClientRect().width / 10 / currentFont();
    const byWidth = (width - 2) / (game.columns * cellPerFont);
    const whole = Math.min(LARGEST_FONT, byWidth, (height - 1) / (game.rows * LINE_HEIGHT));
    const folded = Math.min(LARGEST_FONT, byWidth,
                            Math.max(LEAST_FONT, (height - 1) / (FOLDED_ROWS * LINE_HEIGHT)));
    const font = Math.floor((whole >= LEAST_FONT || whole >= byWidth ? whole : folded) * 16) / 16;
    // Too narrow for characters one reads at arm's length (a phone held upright): the screen's
    // words are also shown in reading size.
    document.body.classList.toggle('small-print', byWidth < LEAST_FONT);
    if (font !== state.fontPx) {
      state.fontPx = font;
      document.documentElement.style.setProperty('--screen-font', font + 'px');
    }
    // Once the game has started; before, its display measures the window when it opens.
    if (state.seed !== null) {
      bridge.remeasure();
    }
  }
  new ResizeObserver(fitScreen).observe(screen);
  fitScreen();

  function keyCode(event) {
    if (event.key.length === 1 && event.key.charCodeAt(0) < 128) {
      return event.key.charCodeAt(0);
    }
    return named[event.key] ?? bridge.NO_KEY;
  }

  // A link or a control of the page's own: Enter and the space bar act on it, not on the game.
  function isControl(element) {
    return element instanceof Element &&
        element.closest('a[href], button, summary, input, select, textarea') !== null;
  }

  document.addEventListener('keydown', event => {
    keyboardSeen = true;
    // A dialog of the page's own (its games) takes its keys itself.
    if (event.ctrlKey || event.metaKey || event.altKey || document.querySelector('dialog[open]')) {
      return;
    }
    const activating = event.key === 'Enter' || event.key === ' ';
    if (activating && isControl(event.target)) {
      return;
    }
    // What is typed into a field of the page (a code to watch) is the field's.
    if (event.target instanceof Element && event.target.closest('input, textarea, select')) {
      return;
    }
    if (ended) {
      // A new press, not the one that left the end screen held down.
      if (activating && !event.repeat && event.timeStamp > endedAt) {
        event.preventDefault();
        newGame();
      }
      return;
    }
    const key = keyCode(event);
    if (key === bridge.NO_KEY) {
      return;
    }
    event.preventDefault();
    bridge.pushKey(key);
  });

  window.addEventListener('beforeunload', event => {
    // Only a game being played has anything to lose; a watched one plays again from its link.
    if (state.seed !== null && !ended && !state.watching && !state.leaving) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  // The end screens leave the program with exit(), which the runtime throws to unwind: that is
  // the game's end, not an error.
  window.addEventListener('unhandledrejection', event => {
    if (event.reason && event.reason.name === 'ExitStatus') {
      event.preventDefault();
    }
  });

  function element(tag, text, attributes) {
    const made = document.createElement(tag);
    if (text) {
      made.textContent = text;
    }
    Object.assign(made, attributes || {});
    return made;
  }

  function logBlobUrl() {
    return URL.createObjectURL(new Blob([state.log.join('\n') + '\n'], { type: 'text/plain' }));
  }

  // A link that downloads the log as it is when it is followed.
  function logLink(text, id) {
    const link = element('a', text, { download: 'dungeon.log', href: '#', id });
    link.addEventListener('click', () => {
      link.href = logBlobUrl();
    });
    return link;
  }

  function newGame() {
    location.assign(location.pathname);
  }

  const TITLES = { won: 'You won!', lost: 'The party fell.', quit: 'You left the game.' };

  // Touch with no keyboard seen: the player holds a phone or a tablet, and the end's words
  // speak of its buttons.
  function onTouchAlone() {
    return !keyboardSeen && matchMedia('(pointer: coarse)').matches;
  }

  // What the end panel says of starting again and of the log, for the device in hand.
  function endNote(hasLog) {
    const again = onTouchAlone() ? 'New game starts another walk. ' :
        'Enter or the space bar starts a new game. ';
    return again + (hasLog ?
        'The log is a small file that holds this whole game, its seed and every choice: it ' +
        'plays the game again in a terminal (dungeon-replay --watch dungeon.log), and ' +
        'dungeon-replay checks it is the same game step by step.' +
        (state.gameLink ? ' Here, "Watch this game again" plays it.' : '') : '');
  }

  // status: the program's exit status; why: why it could not start, or stopped, if it did; end:
  // the end's facts as the game gives them ({how, step, gold, health}), or null.
  function showEnd(status, why, end, stopped) {
    if (ended) {
      return;
    }
    ended = true;
    state.ended = true;
    endedAt = performance.now();
    bridge.dropKeys();
    // Nothing the keys no longer obey stays: the screen's last hint or question goes with it.
    keysBox.replaceChildren();
    words.replaceChildren();
    screen.hidden = true;
    bar.replaceChildren();

    const facts = why || !end ? null : Object.assign({ seed: state.seed }, end);
    const title = document.getElementById('end-title');
    const said = document.getElementById('end-facts');
    const health = document.getElementById('end-health');
    if (facts) {
      title.textContent = TITLES[facts.how];
      said.textContent = `Step ${facts.step} of ${game.walkLength}, ${facts.gold} gold, seed ${facts.seed}.`;
      health.replaceChildren(...game.party.map((name, i) =>
        element('li', `${name}: ${facts.health[i]} health`)));
    } else {
      // Status 1: a watched game parted from its code there (as dungeon-replay says).
      title.textContent = stopped ? 'The game stopped.' : status === 1 ? 'The replay stopped.' :
          why ? 'The game could not start.' : 'The game has ended.';
      said.textContent = why ? why[0].toUpperCase() + why.slice(1) + '.' : '';
      health.replaceChildren();
    }

    const actions = [element('button', 'New game', { type: 'button', id: 'new-game' })];
    actions[0].addEventListener('click', newGame);
    if (state.seed !== null) {
      actions.push(element('a', 'Play this dungeon yourself', { className: 'button', id: 'again',
                                                                href: '?seed=' + state.seed }));
    }
    if (state.log.length > 0) {
      const download = logLink('Download the log', 'log');
      download.className = 'button';
      actions.push(download);
    }
    state.endStatus = status;
    state.endWhy = why;
    document.getElementById('end-note').textContent = endNote(state.log.length > 0);
    actions.push(...endActionMakers.map(make => make(facts)).filter(Boolean));
    endActions.replaceChildren(...actions);
    endPanel.hidden = false;
    endPanel.focus({ preventScroll: true });
    speech.replaceChildren(element('p', title.textContent), element('p', said.textContent));
  }

  // While a game is watched, its pause and its speed are shown on their buttons as pressed.
  const PACE_KEYS = { 32: 'held', 102: 'fast' };

  function showPace() {
    for (const button of keysBox.children) {
      const shows = PACE_KEYS[button.dataset.key];
      if (state.watching && shows) {
        button.setAttribute('aria-pressed', state.pace && state.pace[shows] ? 'true' : 'false');
      }
    }
  }

  function offerKeys(lines) {
    if (ended) {
      return;
    }
    const buttons = lines.split('\n').filter(line => line !== '').map(line => {
      const space = line.indexOf(' ');
      const code = Number(line.slice(0, space));
      const button = element('button', line.slice(space + 1), { type: 'button' });
      button.dataset.key = code;
      button.addEventListener('click', () => {
        bridge.pushKey(code);
        // The next key from a keyboard is the game's again, not a second press of the button.
        screen.focus({ preventScroll: true });
      });
      return button;
    });
    keysBox.replaceChildren(...buttons);
    showPace();
  }

  Object.assign(Module.page, {
    // The seed the address asks for; otherwise, said on the page, one from the browser's random
    // source.
    seed() {
      const asked = new URLSearchParams(location.search).get('seed');
      if (asked !== null && /^\d+$/.test(asked) && Number(asked) <= LARGEST_SEED) {
        return Number(asked);
      }
      seedAsked = asked;
      return crypto.getRandomValues(new Uint32Array(1))[0];
    },
    started(seed, numbers) {
      game = numbers;
      state.party = numbers.party;
      state.seed = seed;
      const asked = new URLSearchParams(location.search).get('seed');
      if (state.watching && asked !== null) {
        seedNote = `The address also asks for seed "${asked}", but a link's game has its own ` +
            'seed. ';
      } else if (seedAsked !== null) {
        seedNote = `The address asks for seed "${seedAsked}", which is not a whole number from ` +
            `0 to ${LARGEST_SEED}, so this is game ${seed} instead, chosen at random. `;
      }
      const link = element('a', 'Play this dungeon yourself', { href: '?seed=' + seed, id: 'seed' });
      bar.replaceChildren(document.createTextNode(seedNote + 'Game ' + seed + ': '), link,
                          document.createTextNode(' or '),
                          logLink('download its log so far', 'log-so-far'),
                          document.createTextNode('.'));
      // Before the display opens: the bar now takes room from the screen.
      fitScreen();
      bridge.measureAgain();
    },
    logLine(line) {
      state.log.push(line);
    },
    offerKeys,
    showPace,
    readable(text) {
      words.replaceChildren(...text.split('\n').filter(line => line !== '').map(line =>
        element('p', line)));
    },
    ended: showEnd,
  });
  Module.onAbort = what => showEnd(-1, 'it stopped (' + what + ')', null, true);
})();

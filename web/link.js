// Games as codes and links: an address ending in #game=CODE watches that game; at a game's end
// the page offers its code to copy and, where the page's address opens elsewhere (http or
// https), a link to it (the page's own address with #game=CODE); "Watch a shared game" takes a
// code or a link pasted in. The code is read and written by the game (web/LinkedGame.cpp); this
// side reads the address and says what happens around it.
(function () {
  'use strict';
  const MARK = '#game=';
  // Longer than any code the game reads: it says so itself, without the rest.
  const LONGEST = 20000;
  const codeIn = address => {
    const at = address.indexOf(MARK);
    return at < 0 ? null : address.slice(at + MARK.length, at + MARK.length + LONGEST + 1);
  };
  const asked = codeIn(location.href);
  const page = location.href.split('#')[0].split('?')[0];
  // A page opened from a file has no address another computer can open.
  const shareable = location.protocol === 'http:' || location.protocol === 'https:';
  let seed = null;
  let offered = '';
  let unoffered = '';
  let waitNote = '';
  let paceNote = '';
  let line = null;

  // Every character a shell treats specially (quotes, $, parentheses, spaces...) percent-encoded,
  // so that a link pasted into a command line is one word that runs nothing.
  function shellSafe(url) {
    return url.replace(/[^A-Za-z0-9\-._~:/%@]/g, ch =>
      Array.from(new TextEncoder().encode(ch),
                 byte => '%' + byte.toString(16).toUpperCase().padStart(2, '0')).join(''));
  }

  // The line above the screen that says what is watched (its place is in shell.html); in place
  // before the screen is measured.
  if (asked !== null) {
    line = document.createElement('p');
    line.id = 'watching';
    line.setAttribute('role', 'status');
    line.textContent = 'Reading the game of this link.';
    const screen = document.getElementById('screen');
    screen.parentNode.insertBefore(line, screen);
  }

  const state = window.dungeon || {};
  // The address that watches the game of `code` in this page, in this browser (the player's own
  // games, web/games.js); a link to share is made shell-safe in offer() below.
  state.watchAddress = code => page + MARK + code;
  // Another game's link opened in this page opens it: at once while only watching or after the
  // end, after asking during a game. Any other change of the fragment (#top) changes nothing.
  window.addEventListener('hashchange', () => {
    const now = codeIn(location.href);
    if (now === null || now === asked) {
      return;
    }
    const playing = state.seed !== null && !state.ended && !state.watching;
    if (playing && !window.confirm('Leave this game to watch the game of the new link?')) {
      return;
    }
    state.leaving = true;
    location.reload();
  });

  const form = document.getElementById('watch-form');
  form.addEventListener('submit', event => {
    event.preventDefault();
    const text = document.getElementById('watch-code').value.trim();
    const code = codeIn(text) ?? text;
    if (code !== '') {
      location.hash = MARK.slice(1) + code;
    }
  });

  function say() {
    line.textContent = 'A replay of game ' + seed + ', from a link. ' + waitNote + paceNote;
  }

  function element(tag, text, attributes) {
    const made = document.createElement(tag);
    made.textContent = text;
    Object.assign(made, attributes || {});
    return made;
  }

  // A button that copies `text` when pressed, and says so; where the browser does not let it,
  // the text is selected in `shown` for the player to copy.
  function copyButton(id, label, text, shown) {
    const button = element('button', label, { type: 'button', id });
    button.addEventListener('click', () => {
      const selectIt = () => {
        shown.focus();
        shown.select();
        button.textContent = label + ': selected, copy it with Ctrl+C';
      };
      if (!navigator.clipboard || !navigator.clipboard.writeText) {
        selectIt();
        return;
      }
      navigator.clipboard.writeText(text).then(() => { button.textContent = label + ' (copied)'; },
                                               selectIt);
    });
    return button;
  }

  Module.link = {
    code: () => asked,
    watching(watchedSeed) {
      seed = watchedSeed;
      state.watching = true;
      Module.link.pace(false, 1);
    },
    refused(why) {
      state.linkRefused = why;
      line.textContent = 'This link does not hold a game this page can play: ' + why + '.';
      const bar = document.getElementById('bar');
      bar.replaceChildren(element('a', 'Start a new game', { id: 'new-game', href: page }),
                          document.createTextNode('.'));
    },
    pace(paused, speed) {
      state.pace = { held: paused, fast: speed > 1 };
      Module.page.showPace();
      paceNote = paused ? 'Paused: the space bar goes on.' :
        speed > 1 ? 'Four times as fast: f for the game\'s own pace, the space bar pauses.' :
          'The space bar pauses, f plays it four times as fast.';
      say();
    },
    // A still screen cut short.
    waited(howLong) {
      waitNote = 'The game waited ' + howLong + ' at this screen, shown here for a few seconds. ';
      say();
    },
    offer(code, why) {
      offered = code;
      unoffered = why;
      state.gameCode = code || null;
      state.gameLink = code && shareable ? shellSafe(page) + MARK + code : null;
    },
  };

  // The end panel's last action: the game's code to copy, and its link where one can be opened
  // elsewhere. After watching one, the line above the screen says how the replay ended (the
  // panel's "Play this dungeon yourself" plays its seed).
  state.addEndAction(() => {
    if (seed !== null) {
      line.textContent = state.endStatus === 1 ?
        'The replay of game ' + seed + ' stopped: ' + state.endWhy + '.' :
        'The replay of game ' + seed + ' has ended.';
    }
    if (!offered) {
      return unoffered ? element('p', 'This game has no code: ' + unoffered + '.',
                                 { id: 'no-code', className: 'note' }) : null;
    }
    const share = element('div', '', { id: 'share', className: 'note' });
    const shown = element('input', '', { id: 'game-code', value: offered, readOnly: true,
                                         size: Math.min(offered.length, 40) });
    shown.setAttribute('aria-label', 'This game\'s code');
    const parts = [shown, copyButton('copy-code', 'Copy the code', offered, shown)];
    if (state.gameLink) {
      const link = element('a', 'Watch this game again', { id: 'game-link', href: state.gameLink,
                                                       className: 'button' });
      const address = element('input', '', { value: state.gameLink, readOnly: true, hidden: true });
      parts.push(link, copyButton('copy-link', 'Copy the link', state.gameLink, address), address);
    } else {
      parts.push(element('p', 'This page was opened from a file, so a link to it opens only on ' +
        'this computer: share the code instead. Anyone with this page can watch it under ' +
        '"Watch a shared game", and dungeon-replay --watch CODE shows it in a terminal.',
                         { id: 'share-note' }));
    }
    share.replaceChildren(...parts);
    return share;
  });
})();

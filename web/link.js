// Games as links: an address ending in #game=CODE watches that game; at a game's end the page
// offers a link to it (the page's own address with #game=CODE). The code is read and written by
// the game (web/LinkedGame.cpp); this side reads the address and says what happens around it.
(function () {
  'use strict';
  const MARK = '#game=';
  // Longer than any code the game reads: it says so itself, without the rest.
  const LONGEST = 20000;
  const address = location.href;
  const at = address.indexOf(MARK);
  const asked = at < 0 ? null : address.slice(at + MARK.length, at + MARK.length + LONGEST + 1);
  const page = address.split('#')[0].split('?')[0];
  let seed = null;
  let offered = '';
  let line = null;

  // The line above the screen that says what is watched; in place before the screen is measured.
  if (at >= 0) {
    line = document.createElement('p');
    line.id = 'watching';
    line.setAttribute('role', 'status');
    line.style.cssText = 'font: 15px/1.4 system-ui, sans-serif; margin: 0; padding: 0.2em 0.8em;' +
      ' text-align: center';
    line.textContent = 'Reading the game of this link.';
    const screen = document.getElementById('screen');
    screen.parentNode.insertBefore(line, screen);
  }
  // Another game's link opened in this page opens it.
  window.addEventListener('hashchange', () => location.reload());

  function say(paused, speed) {
    const pace = paused ? 'Paused: the space bar goes on.' :
      speed > 1 ? 'Four times as fast: f for the game\'s own pace, the space bar pauses.' :
        'The space bar pauses, f plays it four times as fast.';
    line.textContent = 'A replay of game ' + seed + ', from a link. ' + pace;
  }

  function anchor(id, href, text) {
    const link = document.createElement('a');
    link.id = id;
    link.href = href;
    link.textContent = text;
    return link;
  }

  const state = window.dungeon || {};
  Module.link = {
    code: () => asked,
    watching(watchedSeed) {
      seed = watchedSeed;
      state.watching = true;
      say(false, 1);
    },
    refused(why) {
      state.linkRefused = why;
      line.textContent = 'This link does not hold a game this page can play: ' + why + '.';
      const bar = document.getElementById('bar');
      bar.replaceChildren(anchor('new-game', page, 'Start a new game'), document.createTextNode('.'));
    },
    pace: say,
    offer(code) {
      offered = code;
      state.gameLink = page + MARK + code;
    },
  };

  // The end panel's last action: the link to this game. After watching one, the line above the
  // screen says the replay has ended (the panel's "This dungeon again" plays its seed).
  state.addEndAction(() => {
    if (seed !== null) {
      line.textContent = 'The replay of game ' + seed + ' has ended.';
    }
    if (!offered) {
      return null;
    }
    const link = anchor('game-link', page + MARK + offered, 'Link to this game');
    link.className = 'button';
    link.title = 'Copy this link to share the game';
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link.href).then(
        () => { link.textContent = 'Link to this game (copied)'; }, () => {});
    }
    return link;
  });
})();

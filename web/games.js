// The player's own record of games: the last 100 played in this browser, kept in its local
// storage as a versioned record, shown as a table (the best first, then the newest) under the end
// panel and behind the heading's "Your games". Each row offers the game's link to watch it and
// its seed to play the dungeon again. Games watched from a link are not the player's own.
(function () {
  'use strict';
  const STORED = 'dungeon.games';
  // Where a record the page cannot read is kept instead of thrown away.
  const SET_ASIDE = 'dungeon.games.setAside';
  const VERSION = 1;
  const KEPT = 100;
  // Rows under the end panel; "Your games" shows them all.
  const SHORT = 6;
  const HOW = { won: 'won', lost: 'lost', quit: 'left' };

  const state = window.dungeon;
  const dialog = document.getElementById('games');
  const opener = document.getElementById('games-open');
  // Said once under every table, after a record was set aside.
  let problem = '';

  function isCount(value, least, most) {
    return Number.isInteger(value) && value >= least && value <= most;
  }

  function isGame(game) {
    return game !== null && typeof game === 'object' && typeof game.date === 'string' &&
        isCount(game.seed, 0, state.largestSeed) && Object.values(HOW).includes(game.how) &&
        Number.isInteger(game.step) && Number.isInteger(game.gold) &&
        Array.isArray(game.health) && game.health.every(Number.isInteger) &&
        (!state.party || game.health.length === state.party.length) &&
        typeof game.code === 'string';
  }

  function storage() {
    try {
      return window.localStorage || null;
    } catch (error) {
      return null;
    }
  }

  // The stored games, newest first; a record of another version or shape is set aside.
  function read() {
    const store = storage();
    let text = null;
    try {
      text = store ? store.getItem(STORED) : null;
    } catch (error) {
      return [];
    }
    if (text === null) {
      return [];
    }
    let record = null;
    try {
      record = JSON.parse(text);
    } catch (error) {
      record = null;
    }
    if (record && record.version === VERSION && Array.isArray(record.games) &&
        record.games.every(isGame)) {
      return record.games;
    }
    try {
      store.setItem(SET_ASIDE, text);
      store.removeItem(STORED);
    } catch (error) {
      // Left where it is: read again next time, and set aside again.
    }
    problem = 'The record of your earlier games could not be read, so it was set aside (this ' +
        'browser keeps it as ' + SET_ASIDE + ') and the list starts again here.';
    return [];
  }

  function write(games) {
    try {
      storage().setItem(STORED, JSON.stringify({ version: VERSION, games }));
      return true;
    } catch (error) {
      return false;
    }
  }

  // The best game first (most steps, then most gold; the newest of equals), then the others,
  // newest first.
  function ordered(games) {
    let best = null;
    for (const game of games) {
      if (best === null || game.step > best.step || (game.step === best.step && game.gold > best.gold)) {
        best = game;
      }
    }
    return best === null ? [] : [best, ...games.filter(game => game !== best)];
  }

  function cell(tag, content) {
    const made = document.createElement(tag);
    if (typeof content === 'string') {
      made.textContent = content;
    } else {
      made.append(...content);
    }
    return made;
  }

  function link(text, href) {
    const made = document.createElement('a');
    made.href = href;
    made.textContent = text;
    return made;
  }

  function shownDate(iso) {
    const date = new Date(iso);
    if (Number.isNaN(date.getTime())) {
      return '';
    }
    const two = n => String(n).padStart(2, '0');
    return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())} ` +
        `${two(date.getHours())}:${two(date.getMinutes())}`;
  }

  // A game as two rows, narrow enough for a phone: its numbers, then its party's health and
  // what can be done with it.
  function gameRows(game) {
    const more = [document.createTextNode('health ' + game.health.join(' ') + ': ')];
    if (game.code) {
      more.push(link('watch', state.watchAddress(game.code)), document.createTextNode(' or '));
    }
    more.push(link('play this dungeon', '?seed=' + game.seed));
    const offers = cell('td', more);
    offers.colSpan = 5;
    offers.className = 'more';
    return cell('tbody', [
      cell('tr', [cell('td', shownDate(game.date)), cell('td', String(game.seed)),
                  cell('td', game.how), cell('td', String(game.step)), cell('td', String(game.gold))]),
      cell('tr', [offers]),
    ]);
  }

  // The table of at most `most` games, with the sentence of a record set aside.
  function table(games, most) {
    const parts = [];
    if (problem) {
      parts.push(cell('p', problem));
      parts[0].className = 'games-note';
    }
    if (games.length === 0) {
      parts.push(cell('p', 'No game kept yet: each game you play in this browser is added here.'));
      return parts;
    }
    const shown = ordered(games).slice(0, most);
    const made = cell('table', [
      cell('caption', `Your games, the best first (${shown.length} of ${games.length}).` +
                      (state.party ? ' Health: ' + state.party.join(', ') + '.' : '')),
      cell('thead', [cell('tr', ['Date', 'Seed', 'End', 'Step', 'Gold'].map(
        name => cell('th', name)))]),
      ...shown.map(gameRows),
    ]);
    made.className = 'games';
    parts.push(made);
    return parts;
  }

  function showAll() {
    document.getElementById('games-table').replaceChildren(...table(read(), KEPT));
  }

  opener.hidden = false;
  opener.addEventListener('click', () => {
    showAll();
    dialog.showModal();
  });
  document.getElementById('games-close').addEventListener('click', () => dialog.close());
  document.getElementById('games-clear').addEventListener('click', () => {
    try {
      storage().removeItem(STORED);
    } catch (error) {
      // Nothing kept to clear.
    }
    problem = '';
    showAll();
    document.getElementById('end-games').replaceChildren();
  });

  // At the game's end: the game joins the record, and the record stands under the end panel.
  state.addEndAction(facts => {
    let games = read();
    if (facts && !state.watching) {
      const code = state.gameCode || '';
      const game = { date: new Date().toISOString(), seed: facts.seed, how: HOW[facts.how],
                     step: facts.step, gold: facts.gold, health: facts.health, code };
      if (isGame(game)) {
        games = [game, ...games].slice(0, KEPT);
        write(games);
      }
    }
    document.getElementById('end-games').replaceChildren(...table(games, SHORT));
    // Adds no control of its own to the end's actions.
    return null;
  });
  state.games = { read, stored: STORED, setAside: SET_ASIDE };
})();

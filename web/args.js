// Turns the page's query string into the program's command line, so that an address such as
// ?seed=3&autopilot&trace means what `voidrift --seed 3 --autopilot --trace -` means on a desktop.
(function (root) {
  'use strict';

  // Names that take no value on the command line.
  const FLAGS = new Set(['autopilot', 'autopilot-wander', 'autopilot-novice', 'render-all', 'help']);
  // Output names whose file on a desktop is the browser's console here.
  const CONSOLE_OUTPUTS = new Set(['trace', 'log']);
  // The headless loop never yields to the browser: the tab would hang for its whole run.
  const REFUSED = new Map([['headless', 'a browser always shows the game']]);
  const FLAG_VALUES = new Map([
    ['', true], ['1', true], ['true', true], ['on', true], ['yes', true],
    ['0', false], ['false', false], ['off', false], ['no', false],
  ]);

  // Returns {args} for the program, or {error} with the one-line message to show instead.
  function fromQuery(search) {
    const args = [];
    for (const [name, value] of new URLSearchParams(search)) {
      if (name === '') continue;
      // The program's arguments are C strings: a NUL would cut the value short unseen.
      if (name.includes('\0')) return { error: 'voidrift: an option\'s name in the address holds a NUL (%00)' };
      const option = '--' + name;
      if (value.includes('\0')) return { error: `voidrift: ${option}: the value holds a NUL (%00)` };
      if (REFUSED.has(name)) return { error: `voidrift: ${option}: ${REFUSED.get(name)}` };
      if (FLAGS.has(name)) {
        const on = FLAG_VALUES.get(value.toLowerCase());
        if (on === undefined) return { error: `voidrift: ${option}: "${value}" is not on or off` };
        if (on) args.push(option);
      } else if (CONSOLE_OUTPUTS.has(name)) {
        if (value !== '' && value !== '-') {
          return { error: `voidrift: ${option}: a browser writes it to the console (give no value)` };
        }
        args.push(option, '-');
      } else {
        // An empty value is passed as one, which the program names itself; left out, the next
        // option would be read as the value.
        args.push(option, value);
      }
    }
    return { args };
  }

  const api = { fromQuery };
  if (typeof module === 'object' && module.exports) module.exports = api;
  root.VoidriftArgs = api;
})(typeof self !== 'undefined' ? self : globalThis);

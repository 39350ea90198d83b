// Lessons and storage: a lesson in a link, the session kept for a reload, the choices kept for the next visit, scripts; the start.
// A lesson travels in the page's own address, after #lesson=, as its
// UTF-8 text in base64url: the fragment never leaves the browser.
function toLink(text) {
  let bytes = '';
  for (const b of new TextEncoder().encode(text.trim())) bytes += String.fromCharCode(b);
  return location.href.split('#')[0] + '#lesson=' +
    btoa(bytes).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}
function fromLink(code) {
  try {
    const bytes = atob(code.replace(/-/g, '+').replace(/_/g, '/'));
    return new TextDecoder('utf-8', { fatal: true }).decode(Uint8Array.from(bytes, (c) => c.charCodeAt(0)));
  } catch (err) {
    return ''; // not base64url: the core says the lesson is not JSON
  }
}
// A link's lesson opens over whatever is there; the address then loses
// its fragment, so that a reload restores the session's latest state.
function openLink() {
  const m = /^#lesson=(.*)$/.exec(location.hash);
  if (!m) return false;
  K.open(fromLink(m[1]), location.href); // a refused link's message names it
  history.replaceState(null, '', location.href.split('#')[0]);
  return true;
}
addEventListener('hashchange', () => {
  document.querySelectorAll('dialog[open]').forEach((d) => { if (d !== messageBox) d.close(); });
  if (openLink()) render();
});
// The session is kept as a lesson for a reload, Back or Forward: once the
// presses pause, and whenever the page is left or hidden.
let keeping = 0; // the session changed since it was kept: the timer that keeps it
function keep() {
  if (ready && !keeping) keeping = setTimeout(keepNow, 250);
}
function keepNow() {
  if (!keeping) return;
  clearTimeout(keeping);
  keeping = 0;
  try { sessionStorage.setItem('kolmar.lesson', K.lesson()); } catch (err) { /* no storage */ }
}
addEventListener('pagehide', keepNow);
addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') keepNow(); });
function restore() {
  if (openLink()) return;
  let kept = null;
  try { kept = sessionStorage.getItem('kolmar.lesson'); } catch (err) { /* no storage */ }
  // a stored session that is refused is dropped, so that a reload starts clean
  if (kept && !K.open(kept, 'sessionStorage')) try { sessionStorage.removeItem('kolmar.lesson'); } catch (err) { /* none */ }
}

// The language the user chooses is remembered for the next visit, and
// whether the Algorithm panel is open, and the view.
function remember(ev) {
  if (ev.chosenLanguage) try { localStorage.setItem('kolmar.lang', ev.chosenLanguage); } catch (err) { /* none */ }
  if (ev.chosenAlgorithm !== null)
    try { localStorage.setItem('kolmar.algorithm', ev.chosenAlgorithm ? '1' : '0'); } catch (err) { /* none */ }
  if (ev.chosenView !== null) try { localStorage.setItem('kolmar.view', ev.chosenView); } catch (err) { /* none */ }
}
// The language: ?lang=en or ?lang=ru, else the one chosen on an earlier
// visit (null: the program's own).
function chosenLanguage() {
  let lang = new URLSearchParams(location.search).get('lang');
  if (lang !== 'en' && lang !== 'ru') try { lang = localStorage.getItem('kolmar.lang'); } catch (err) { lang = null; }
  return lang === 'en' || lang === 'ru' ? lang : null;
}
// The room view, as chosen on an earlier visit; never chosen, on a phone
// or a tablet, where the standard picture's labels are too small to read.
function chosenView() {
  let view = null;
  try { view = localStorage.getItem('kolmar.view'); } catch (err) { /* none */ }
  return view === 'room' || (view === null && (matchMedia('(pointer: coarse)').matches ||
                                              Math.min(screen.width, screen.height) < 600)) ? 'room' : 'standard';
}
// What an earlier visit chose, and the session a reload or a link brings.
function recall() {
  const lang = chosenLanguage();
  if (lang) K.lang(lang, 1);
  // The Algorithm panel, open when it was left open on an earlier visit.
  try { if (localStorage.getItem('kolmar.algorithm') === '1') K.menu('Algorithm'); } catch (err) { /* none */ }
  if (chosenView() === 'room') K.menu('Room view');
  restore();
}

// Script lines on the live session; resolves to the JSON Lines printed.
window.kolmar = {
  // A line with a NUL or an unpaired surrogate cannot reach the core
  // whole: the lines before it run, and the run stops there with an error
  // that names it, as on the desktop.
  script: (text) => started.then(() => new Promise((resolve, reject) => {
    const lines = String(text).split('\n');
    const bad = lines.findIndex((l) => /\0|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/.test(l));
    const r = JSON.parse(K.script(bad < 0 ? String(text) : lines.slice(0, bad).join('\n')));
    render();
    if (r.status === 0 && bad >= 0) {
      r.status = 2;
      r.err = 'kolmar: script line ' + (bad + 1) + ': ' + (lines[bad].includes('\0')
        ? 'the line holds a NUL character' : 'the line is not UTF-8 text (an unpaired surrogate)');
    }
    if (r.status === 0) resolve(r.out);
    else reject(Object.assign(new Error(r.err.trim()), { output: r.out }));
  })),
};

// The core has started: the page shows it, as an earlier visit or a link
// left it, in a course's LMS at the exercise to resume.
let begun;
const started = new Promise((resolve) => { begun = resolve; });
function start() {
  addStepButtons();
  recall();
  render(); // the texts too, which an LMS's session needs
  if (lmsStart()) render();
  begun();
  // the time from navigation to a page that takes input, for benchmarks
  requestAnimationFrame(() => { window.kolmarReady = performance.now(); });
}

// The start-up window at once; the core once it is on the screen and the
// page's data blocks, which may come later, are read.
render();
requestAnimationFrame(() => setTimeout(() => {
  if (document.readyState === 'loading') addEventListener('DOMContentLoaded', loadCore);
  else loadCore();
}));

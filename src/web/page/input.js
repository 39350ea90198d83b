// The input: pointer, touch, keys, the bar, the timeline and the clock, each handed to the core, then the page shown again.
// A user action, while no dialog is open; then the page shows its result.
function act(f) {
  if (modal() || !ready) return;
  f();
  render();
}

// the core's client pixel under a pointer position
function at(e) {
  const r = canvas.getBoundingClientRect();
  return [Math.floor((e.clientX - r.left) * canvas.width / r.width * clientWidth / K.width()),
          Math.floor((e.clientY - r.top) * canvas.height / r.height * clientHeight / K.height())];
}
// A click names a practice answer within 24 CSS pixels of a point (never
// less than the core's own reach); a finger's near miss asks again.
function pointer(touch) {
  K.pointer(Math.ceil(24 * clientWidth / canvas.getBoundingClientRect().width), touch ? 1 : 0);
}
canvas.addEventListener('contextmenu', (e) => e.preventDefault());
canvas.addEventListener('mousedown', (e) => {
  const [x, y] = at(e);
  pointer(false);
  act(() => K.mouse(e.button === 2 ? 1 : e.button === 1 ? 2 : 0, x, y));
});
// On a touch screen a long press is a right click, a tap a left click; a
// second finger (a pinch) is neither. Only events that can be cancelled
// are: the browser's own pinch zoom stays.
let touch = null;
canvas.addEventListener('touchstart', (e) => {
  if (touch) clearTimeout(touch.timer);
  touch = null;
  if (e.touches.length !== 1) return;
  const t = e.changedTouches[0];
  const [x, y] = at(t);
  touch = { x, y, cx: t.clientX, cy: t.clientY,
    timer: setTimeout(() => { touch = null; act(() => K.mouse(1, x, y)); }, 500) };
}, { passive: true });
canvas.addEventListener('touchmove', (e) => {
  const t = e.changedTouches[0];
  if (touch && Math.hypot(t.clientX - touch.cx, t.clientY - touch.cy) > 10) {
    clearTimeout(touch.timer);
    touch = null;
  }
}, { passive: true });
canvas.addEventListener('touchend', (e) => {
  if (e.cancelable) e.preventDefault(); // no mouse events after it
  if (!touch) return;
  clearTimeout(touch.timer);
  const { x, y } = touch;
  touch = null;
  pointer(true);
  act(() => K.mouse(0, x, y));
}, { passive: false });
canvas.addEventListener('touchcancel', () => { if (touch) clearTimeout(touch.timer); touch = null; });

// Keys: while a dialog, the help or a menu is open they act only there.
// Otherwise the step keys act whatever has the focus, before it does,
// but Enter and Space only where no control has the focus; and not F11,
// which is the browser's full screen.
let keyNames = {}; // the core's names of the keys, by the events' key values
const control = (el) => el && el !== document.body && el !== canvas &&
  el.matches('button, input, textarea, select, a[href], [tabindex]');
document.addEventListener('keydown', (e) => {
  if (modal()) { // Enter in a one-line answer is OK; Esc is the dialog's Cancel
    if (e.key === 'Enter' && inputBox.open && !messageBox.open && e.target === inputBox.querySelector('input')) {
      e.preventDefault();
      inputBox.querySelector('button[value=ok]').click();
    }
    return;
  }
  if (!help.hidden) {
    if (e.key === 'Escape') {
      e.preventDefault();
      closeHelp();
    }
    return;
  }
  // the timeline takes its own arrows, Home and End: a move is a step
  if (document.activeElement === slider && /^(Arrow|Home$|End$|Page)/.test(e.key)) return;
  const open = menubar.querySelector('.menu.open');
  if (open || document.body.classList.contains('menus')) return menuKey(e, open);
  if (menubar.contains(document.activeElement) && titleKey(e)) return;
  const name = keyNames[e.ctrlKey || e.metaKey ? 'Ctrl+' + e.key.toLowerCase() : e.key];
  if (!name || ((name === 'Enter' || name === 'Space') && control(document.activeElement))) return;
  if (name === 'Backspace' && control(document.activeElement) && document.activeElement.matches('input, textarea')) return;
  let used = false;
  act(() => { used = K.key(name) !== 0; });
  if (used || name.startsWith('Ctrl+')) e.preventDefault();
}, true);

// The control bar's buttons do what their keys do.
bar.querySelectorAll('button').forEach((b) => {
  b.addEventListener('mousedown', (e) => e.preventDefault());
  b.addEventListener('click', () => act(() => K.key(b.dataset.key)));
});
// A drag on the timeline goes to the step under the thumb, once a frame however fast it moves.
let wanted = null;
slider.addEventListener('input', () => {
  if (wanted === null) requestAnimationFrame(() => { const k = wanted; wanted = null; act(() => K.goto(k)); });
  wanted = Number(slider.value);
});

// The page's own clock, for autoplay.
let last = performance.now();
setInterval(() => {
  const t = performance.now();
  if (!modal() && K.tick(Math.round(t - last))) render();
  last = t;
}, 40);

// Printed, the picture is drawn at the printer's finer resolution.
addEventListener('beforeprint', () => { K.scale(4); putPixels(); });
addEventListener('afterprint', render);
const resized = () => {
  viewport.width = innerWidth;
  viewport.height = innerHeight;
  stageBox = null;
  render();
};
addEventListener('resize', resized); // a zoom too
if (window.visualViewport) visualViewport.addEventListener('resize', resized); // a pinch

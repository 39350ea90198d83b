// The view: shows what the core reports (panels, buttons, the bar, the run, the Algorithm panel) and does what it asks.
const panels = [], buttons = [];
let texts = {}; // the page's own words, in the interface's language
let firstFrame = false;

// The Algorithm panel's text: the numbered lines, the one the last press
// ran marked, the watch and the counts under them.
function fillCode(c) {
  code.querySelector('.title').textContent = c.title;
  const ol = code.querySelector('ol'), notes = code.querySelector('.notes');
  ol.textContent = '';
  c.lines.forEach((t, i) => {
    const li = document.createElement('li');
    li.textContent = t;
    if (i + 1 === c.line) { li.className = 'on'; li.setAttribute('aria-current', 'step'); }
    ol.appendChild(li);
  });
  notes.textContent = '';
  for (const t of c.notes) notes.appendChild(document.createElement('div')).textContent = t;
}
code.querySelector('.bar button').addEventListener('click', () => { act(() => K.menu('Algorithm')); });

// The page as the core reports it, then what the core asks of it.
function render() {
  if (ready && columns !== (viewport.height > viewport.width ? 2 : 3)) K.columns(columns = 5 - columns);
  const ui = JSON.parse(K.ui()), ev = JSON.parse(K.events());
  coded = !!ui.code;
  code.hidden = !coded;
  if (coded) fillCode(ui.code);
  client.style.background = ui.color;
  clientWidth = ui.width;
  clientHeight = ui.height;
  drawing = ui.area;
  instead = ui.instead;
  area.hidden = !!instead; // no point goes onto Compare's copies
  frameSizes(ui);
  setLayout(chooseLayout(ui.width + 2, ui.height + frameHeight(ui)));
  if (layout === 'wide') fitWide(ui);
  if (ui.menu) buildMenu(ui.menu);
  if (ui.keyNames) keyNames = ui.keyNames;
  if (ui.texts) {
    texts = ui.texts;
    for (const k in texts) document.querySelectorAll('.t-' + k).forEach((e) => { e.textContent = texts[k]; });
    bar.querySelectorAll('button').forEach((b) => { b.title = texts[b.dataset.text]; b.ariaLabel = b.title; });
    bar.ariaLabel = texts.controls;
    document.documentElement.lang = texts.lang;
  }
  ui.panels.forEach((p, i) => {
    const el = panels[i];
    place(el, p);
    el.className = 'panel ' + p.bevel + (p.caption ? '' : ' blank');
    el.style.background = p.color;
    el.style.color = p.font;
    // a caption set anew is a new text node, so that the status line is
    // read out at every press, the same words again too
    if (el.firstChild && el.firstChild.nodeType === 3 && el.dataset.said === String(p.said)) {
      if (el.firstChild.nodeValue !== p.caption) el.firstChild.nodeValue = p.caption;
    } else if (el.firstChild && el.firstChild.nodeType === 3) {
      el.replaceChild(document.createTextNode(p.caption), el.firstChild);
    } else el.insertBefore(document.createTextNode(p.caption), el.firstChild);
    el.dataset.said = p.said;
  });
  const inset = ui.panels[0].bevel === 'none' ? [0, 0] : [1, 1]; // the step buttons' panel's bevel, one CSS pixel
  buttons.forEach((el, i) => {
    const b = ui.buttons[i];
    place(el, b, inset);
    el.disabled = !b.enabled;
    if (el.textContent !== b.caption) el.textContent = b.caption;
  });
  // the control bar's buttons: enabled where their keys would act
  bar.querySelectorAll('button').forEach((b) => { b.disabled = !ui.keys[b.dataset.key]; });
  bar.querySelector('[data-key="0"]').hidden = !ui.keys['0']; // "none", while a question waits
  // an exercise's own: "Show me" and "New set"; it hides the run's total and the timeline
  for (const k of ['S', 'N']) bar.querySelector('[data-key="' + k + '"]').hidden = !ui.exercise;
  bar.querySelector('[data-key=P]').setAttribute('aria-pressed', ui.autoplay);
  showTimeline(ui.timeline);
  if (canvas.getAttribute('aria-label') !== ui.picture) canvas.setAttribute('aria-label', ui.picture);
  showPlot(ui.plot);
  showPicture(ui, ev.canvasChanged);
  if (document.title !== ui.title) document.title = $('#caption').textContent = ui.title;
  messages = messages.concat(ev.messages);
  if (lms.api) lmsSync(ui);
  if (ev.help) showHelp(ev.help);
  for (const f of ev.downloads) download(f.name, f.text);
  if (ev.dialog && ev.dialog.kind === 'file') showFiles(ev.dialog.examples);
  if (ev.dialog && ev.dialog.kind === 'text') showInput(ev.dialog);
  if (ev.dialog && ev.dialog.kind === 'save') saveBox.showModal();
  if (ev.share) showShare(ev.share);
  remember(ev);
  nextMessage();
  markScrollsSoon();
  keep();
  if (!firstFrame) { // the time from navigation to the first frame drawn, for benchmarks
    firstFrame = true;
    requestAnimationFrame(() => { window.kolmarFirstFrame = performance.now(); });
  }
}

// The picture fitted into its place, at the resolution it is shown at:
// drawn anew when it changed or its size did.
let shownUi = null;
function showPicture(ui, changed = false) {
  shownUi = ui;
  if (layout !== 'wide') fitFlow(ui);
  placeHelp();
  drawAt(ui);
  const [width, height] = backing();
  if (changed || canvas.width !== width || canvas.height !== height) putPixels();
  else sizeCanvas();
}

// The plot's figures as a table for a screen reader, while Compare shows the plot.
const plot = $('#plot');
function showPlot(t) {
  plot.hidden = !t;
  const key = JSON.stringify(t);
  if (!t || plot.dataset.key === key) return;
  plot.dataset.key = key;
  plot.textContent = '';
  plot.createCaption().textContent = t.caption;
  [t.head, ...t.rows].forEach((row, i) => {
    const tr = plot.insertRow();
    row.forEach((v, k) => {
      const c = tr.appendChild(document.createElement(i && k > 1 ? 'td' : 'th'));
      c.textContent = v;
      if (!i || k < 2) c.scope = i ? 'row' : 'col';
    });
  });
}

// The run while a demonstration runs: step k of N, the timeline at k with
// its key steps ticked; the status line's announcement carries the counter.
const timeline = $('#timeline'), counter = $('#counter'), slider = $('#slider'), ticks = $('#ticks');
const spoken = document.createElement('span');
spoken.className = 'sr';
function showTimeline(t) {
  timeline.hidden = !t;
  spoken.textContent = t ? ' ' + t.counter + '.' : '';
  if (!t) return;
  counter.textContent = t.counter;
  slider.max = t.steps;
  slider.value = t.step;
  slider.setAttribute('aria-valuetext', t.counter);
  slider.setAttribute('aria-label', t.name);
  slider.parentNode.hidden = !t.shown;
  const marks = t.steps + ':' + t.keySteps.join(',');
  if (ticks.dataset.marks === marks) return;
  ticks.dataset.marks = marks;
  ticks.textContent = '';
  for (const k of t.keySteps) ticks.appendChild(document.createElement('span')).style.left = (100 * k / Math.max(1, t.steps)) + '%';
}

// The window's panels and step buttons, which the core places.
panels.push(...['Panel1', 'Panel2', 'Panel3'].map((id) => {
  const d = document.createElement('div');
  d.id = id;
  client.appendChild(d);
  return d;
}));
// The step buttons, once the core has started: a page with Button1 takes input.
function addStepButtons() {
  for (let n = 1; n <= 5; ++n) {
    const b = document.createElement('button');
    b.id = 'Button' + n;
    b.addEventListener('mousedown', (e) => e.preventDefault()); // a click leaves the keys to the steps
    b.addEventListener('click', () => act(() => K.press(n)));
    panels[0].appendChild(b);
    buttons.push(b);
  }
}
panels[1].setAttribute('role', 'status'); // each step's explanation is read out, with the counter
panels[1].setAttribute('aria-atomic', 'true');
panels[1].appendChild(spoken);

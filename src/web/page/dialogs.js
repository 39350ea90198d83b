// The dialogs: messages, the file dialog, questions, Save, Share, the help, downloads; each gives the focus back.
let messages = []; // to show, one after another
function nextMessage() {
  if (messageBox.open || !messages.length) return;
  messageBox.querySelector('p').textContent = messages.shift();
  messageBox.showModal();
}
messageBox.addEventListener('close', nextMessage);

// The file dialog: the built-in examples, or a file from this computer.
// The choice goes to the core as the dialog's answer, which loads it.
function choose(path) {
  filesBox.close();
  act(() => K.answer(path));
}

// A question (how many points, the points as text): the answer goes to
// the core, whose command that asked applies it.
function showInput(d) {
  inputBox.querySelector('.title').textContent = d.title;
  inputBox.querySelector('p').textContent = d.prompt;
  const area = inputBox.querySelector('textarea'), line = inputBox.querySelector('input');
  area.style.display = d.multiline ? '' : 'none';
  line.style.display = d.multiline ? 'none' : '';
  (d.multiline ? area : line).value = d.text;
  inputBox.showModal();
  selection = null;
  if (d.multiline && d.select > 0) { // the line in error, selected, also once its message is read
    const lines = d.text.split('\n');
    const from = lines.slice(0, d.select - 1).reduce((n, l) => n + l.length + 1, 0);
    selection = [from, from + (lines[d.select - 1] || '').length];
    area.focus();
    area.setSelectionRange(...selection);
  }
}
let selection = null; // of the text in the editor, kept while a message covers it
messageBox.addEventListener('close', () => {
  const area = inputBox.querySelector('textarea');
  if (inputBox.open && selection) area.setSelectionRange(...selection);
});
inputBox.querySelector('button[value=ok]').addEventListener('click', () => {
  const area = inputBox.querySelector('textarea'), line = inputBox.querySelector('input');
  const answer = area.style.display === 'none' ? line.value : area.value;
  inputBox.close();
  act(() => K.answer(answer));
});
inputBox.querySelector('button[value=cancel]').addEventListener('click', () => inputBox.close());
function showFiles(examples) {
  const list = filesBox.querySelector('ul');
  list.textContent = '';
  for (const name of examples) {
    const li = document.createElement('li'), b = document.createElement('button');
    b.textContent = name;
    b.addEventListener('click', () => choose('/examples/' + name));
    li.appendChild(b);
    list.appendChild(li);
  }
  filesBox.querySelector('input').value = '';
  filesBox.showModal();
}
filesBox.querySelector('input').addEventListener('change', (e) => {
  const f = e.target.files[0];
  if (!f) return;
  f.arrayBuffer().then((data) => {
    try { Module.FS.mkdir('/upload'); } catch (err) { /* there already */ }
    const path = '/upload/' + f.name.replace(/\//g, '_');
    Module.FS.writeFile(path, new Uint8Array(data));
    choose(path);
  });
});

function showHelp(h) {
  const text = help.querySelector('.text');
  text.innerHTML = h.html.replace(/^[\s\S]*<body>|<\/body>[\s\S]*$/g, '');
  if (help.hidden) helpReturn = document.activeElement;
  help.hidden = false;
  placeHelp();
  win.inert = true;
  help.querySelector('button').focus();
  const pad = document.createElement('div'); // room for the last topic to reach the top
  pad.style.height = text.clientHeight + 'px';
  text.appendChild(pad);
  const anchor = text.querySelector('a[name="topic' + h.topic + '"]');
  const heading = anchor ? anchor.closest('h1,h2') || anchor : null;
  text.scrollTop = heading ? heading.offsetTop - text.offsetTop : 0;
}
// The help is a modal dialog: it takes the focus and gives it back.
let helpReturn = null;
function closeHelp() {
  help.hidden = true;
  win.inert = false;
  if (helpReturn && helpReturn.isConnected) helpReturn.focus();
}
help.querySelector('button').addEventListener('click', closeHelp);
// and so do the dialogs
for (const d of [messageBox, filesBox, inputBox, saveBox, shareBox]) {
  const show = d.showModal.bind(d);
  d.showModal = () => { d.returnTo = document.activeElement; show(); };
  d.addEventListener('close', () => { if (!modal() && d.returnTo && d.returnTo.isConnected) d.returnTo.focus(); });
}
const modal = () => messageBox.open || filesBox.open || inputBox.open || saveBox.open || shareBox.open;

// Save asks which of the two to download; the choice is Save's answer.
saveBox.querySelectorAll('button[value$=".json"], button[value$=".txt"]').forEach((b) =>
  b.addEventListener('click', () => {
    saveBox.close();
    act(() => K.answer(b.value));
  }));
function download(name, text) {
  const a = document.createElement('a');
  a.download = name;
  a.href = (name.endsWith('.json') ? 'data:application/json' : 'data:text/plain') + ';charset=utf-8,' +
    encodeURIComponent(text);
  a.click();
}
function showShare(text) {
  const line = shareBox.querySelector('input');
  line.value = toLink(text);
  shareBox.querySelector('.t-locallink').hidden = location.protocol !== 'file:';
  shareBox.querySelector('.copy').hidden = !(navigator.clipboard && window.isSecureContext);
  shareBox.showModal();
  line.focus();
  line.select();
}
shareBox.querySelector('.copy').addEventListener('click', () => {
  navigator.clipboard.writeText(shareBox.querySelector('input').value).catch(() => { /* not allowed */ });
});

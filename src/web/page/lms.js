// A course's LMS: the SCORM 1.2 glue that opens into exercises, keeps them to resume and reports the score.
// In a SCORM 1.2 package the page finds the LMS's API in a parent window
// or the opener's, opens into exercises, keeps what it needs to resume in
// cmi.suspend_data after every answer, and reports the score over all sets
// when the last ends. Without an API it is the ordinary page.
const lms = { api: null, sets: [], want: 3, pass: 80, algorithm: 'choice', since: 0, reported: false, over: false };
function findApi() {
  const up = (w) => {
    for (let i = 0; w && i < 8; i++) {
      try { if (w.API) return w.API; } catch (err) { return null; } // another origin
      if (w.parent === w) break;
      w = w.parent;
    }
    return null;
  };
  return up(window) || (window.opener ? up(window.opener) : null);
}
const lmsGet = (name) => String(lms.api.LMSGetValue(name) || '');
// A value the LMS refuses is said on the page; the record can still be saved as a file.
function lmsSet(name, value) {
  if (String(lms.api.LMSSetValue(name, String(value))) === 'true') return true;
  const code = String(lms.api.LMSGetLastError());
  messages.push(texts.lmsrefused.replace('%1', name).replace('%2', code)
    .replace('%3', String(lms.api.LMSGetErrorString(code) || '')));
  nextMessage();
  return false;
}
// Each set as [algorithm, seed, answers ("3.1.-.0"), right, decisions, done].
function lmsKeep() {
  lmsSet('cmi.suspend_data', JSON.stringify({ v: 1, s: lms.sets }));
  lms.api.LMSCommit('');
}
// The session opened in the LMS where there is one: true, the page then shows it.
function lmsStart() {
  const api = findApi();
  if (!api || String(api.LMSInitialize('')) !== 'true') return false;
  lms.api = api;
  lms.since = Date.now();
  const launch = new URLSearchParams(lmsGet('cmi.launch_data').replace(/;/g, '&'));
  if (/^[a-z]+$/.test(launch.get('algorithm') || '')) lms.algorithm = launch.get('algorithm');
  lms.want = Math.min(10, Math.max(1, parseInt(launch.get('sets'), 10) || 3));
  const mastery = parseFloat(lmsGet('cmi.student_data.mastery_score'));
  lms.pass = isFinite(mastery) ? mastery : Math.min(100, Math.max(0, parseFloat(launch.get('pass')) || 80));
  try {
    const kept = JSON.parse(lmsGet('cmi.suspend_data') || 'null');
    if (kept && kept.v === 1 && Array.isArray(kept.s)) lms.sets = kept.s.slice(0, lms.want);
  } catch (err) { /* begin afresh */ }
  const status = lmsGet('cmi.core.lesson_status');
  lms.reported = lms.over = status === 'passed' || status === 'failed';
  if (!lms.reported && status !== 'incomplete') lmsSet('cmi.core.lesson_status', 'incomplete');
  learner.textContent = lmsGet('cmi.core.student_name');
  learner.hidden = !learner.textContent;
  const last = lms.sets[lms.sets.length - 1];
  if (last && !last[5]) K.resume(last[0], last[1], last[2]); // at the same decision
  else if (lms.sets.length < lms.want && !lms.reported) lmsNextSet();
  return true;
}
function lmsNextSet() {
  const last = lms.sets[lms.sets.length - 1];
  const algorithm = last ? last[0] : lms.algorithm;
  if (algorithm === 'choice') K.menu('Exercise\u2026'); // the student chooses in its dialog
  else K.script('exercise ' + algorithm);
}
// After every event: the running exercise's answers kept, a set's end
// counted, the score reported once the last set has ended.
function lmsSync(ui) {
  const r = ui.record, e = ui.exercise;
  if (!r || r.seed === null || lms.over) return;
  const before = JSON.stringify(lms.sets);
  let set = lms.sets.find((x) => x[0] === r.algorithm && x[1] === r.seed);
  if (!set) {
    // a set left for a new one counts as it stands, so that starting again does not pay
    if (lms.sets.length) lms.sets[lms.sets.length - 1][5] = 1;
    if (lms.sets.length < lms.want) lms.sets.push(set = [r.algorithm, r.seed, '', 0, 0, 0]);
  }
  if (set) {
    set[2] = r.answers.map((a) => (a === null ? '-' : a)).join('.');
    if (e) Object.assign(set, { 3: e.right, 4: e.decisions, 5: e.done ? 1 : set[5] });
  }
  if (JSON.stringify(lms.sets) === before) return;
  const done = lms.sets.filter((x) => x[5]).length;
  if (done < lms.want) {
    lmsKeep();
    if (set && set[5]) { messages.push(texts.lmsnext.replace('%1', done).replace('%2', lms.want)); nextMessage(); }
    return;
  }
  const right = lms.sets.reduce((n, x) => n + x[3], 0), decisions = lms.sets.reduce((n, x) => n + x[4], 0);
  const score = decisions ? Math.round(100 * right / decisions) : 0;
  lmsSet('cmi.core.score.raw', score);
  lmsSet('cmi.core.score.min', 0);
  lmsSet('cmi.core.score.max', 100);
  const passed = score >= lms.pass;
  lmsSet('cmi.core.lesson_status', passed ? 'passed' : 'failed');
  lms.reported = true;
  lmsKeep();
  lmsFinish();
  messages.push((passed ? texts.lmspassed : texts.lmsfailed).replace('%1', score));
  nextMessage();
}
// The session's time and the end of the session; also when the page goes away.
function lmsFinish() {
  if (!lms.api || lms.over) return;
  lms.over = true;
  const s = Math.round((Date.now() - lms.since) / 1000);
  const two = (n) => String(n).padStart(2, '0');
  lmsSet('cmi.core.session_time', String(Math.floor(s / 3600)).padStart(4, '0') + ':' + two(Math.floor(s / 60) % 60) + ':' + two(s % 60));
  lms.api.LMSCommit('');
  lms.api.LMSFinish('');
}
addEventListener('pagehide', lmsFinish);

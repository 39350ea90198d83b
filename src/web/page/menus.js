// The menus: the menu bar the core's menu builds, behind the menu button on the narrow and short layouts, and its keys.
// The menu bar: titles that open their menus by a click, Enter, Space or
// Down; on the narrow and short layouts all of it behind the menu button.
function closeMenus() {
  menubar.querySelectorAll('.open').forEach((m) => {
    m.classList.remove('open');
    m.firstChild.setAttribute('aria-expanded', 'false');
  });
}
function closeAll() {
  closeMenus();
  document.body.classList.remove('menus');
  menuButton.setAttribute('aria-expanded', 'false');
}
function openMenu(box, focusFirst) {
  closeMenus();
  box.classList.add('open');
  box.firstChild.setAttribute('aria-expanded', 'true');
  const first = box.querySelector('.items button');
  if (focusFirst && first) first.focus();
  markScroll(menubar);
}
const titles = () => [...menubar.querySelectorAll('button.title')];
function buildMenu(menu) {
  menubar.textContent = '';
  for (const item of menu) {
    const box = document.createElement('div');
    box.className = 'menu';
    box.setAttribute('role', 'none');
    const title = document.createElement('button');
    title.className = 'title';
    title.textContent = item.caption;
    title.setAttribute('role', 'menuitem');
    title.addEventListener('mousedown', (e) => e.preventDefault()); // a click leaves the keys to the steps
    box.appendChild(title);
    if (item.list) {
      title.setAttribute('aria-haspopup', 'menu');
      title.setAttribute('aria-expanded', 'false');
      const list = document.createElement('div');
      list.className = 'items';
      list.setAttribute('role', 'menu');
      list.ariaLabel = item.caption;
      for (const sub of item.items) {
        const b = document.createElement('button');
        b.textContent = (sub.checked ? '√ ' : '') + sub.caption; // a tick the controls' own face has
        b.setAttribute('role', sub.checked ? 'menuitemcheckbox' : 'menuitem');
        if (sub.checked) b.setAttribute('aria-checked', 'true');
        b.addEventListener('mousedown', (e) => e.preventDefault());
        b.addEventListener('click', (e) => {
          e.stopPropagation();
          closeAll();
          if (e.detail === 0) (layout === 'wide' ? title : menuButton).focus(); // chosen by a key: back to the bar
          const idle = panels[0].style.display === 'none';
          act(() => K.menu(sub.caption));
          // a demonstration chosen by a key: the picture takes the focus, so that the keys step it
          if (e.detail === 0 && idle && panels[0].style.display !== 'none' && !modal()) canvas.focus();
        });
        list.appendChild(b);
      }
      box.appendChild(list);
      title.addEventListener('click', (e) => {
        e.stopPropagation();
        if (box.classList.contains('open')) closeMenus();
        else openMenu(box, e.detail === 0);
      });
    } else {
      title.addEventListener('click', () => { closeAll(); act(() => K.menu(item.caption)); });
    }
    menubar.appendChild(box);
  }
}
document.addEventListener('click', (e) => { if (!menuButton.contains(e.target)) closeAll(); });
menuButton.addEventListener('click', () => {
  const open = !document.body.classList.contains('menus');
  closeAll();
  if (!open) return;
  document.documentElement.style.setProperty('--menutop', $('#top').getBoundingClientRect().bottom + 'px');
  document.body.classList.add('menus');
  menuButton.setAttribute('aria-expanded', 'true');
  titles()[0].focus();
  markScroll(menubar);
});

// Keys while a menu is open, or the menu button's list shows: the arrows
// move, Enter and Space choose (the buttons' own), Esc closes; nothing
// else acts.
function menuKey(e, open) {
  const shown = [...menubar.querySelectorAll('button')].filter((b) => b.offsetParent !== null);
  const inMenu = open && layout === 'wide' ? [...open.querySelectorAll('.items button')] : shown;
  const i = inMenu.indexOf(document.activeElement);
  if (e.key === 'Escape') {
    const back = layout === 'wide' && open ? open.firstChild : menuButton;
    closeAll();
    back.focus();
  } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
    const n = inMenu.length, down = e.key === 'ArrowDown';
    if (n) inMenu[i < 0 ? (down ? 0 : n - 1) : (i + (down ? 1 : n - 1)) % n].focus();
  } else if ((e.key === 'ArrowLeft' || e.key === 'ArrowRight') && open && layout === 'wide') {
    const t = titles().filter((b) => b.hasAttribute('aria-haspopup')), k = t.indexOf(open.firstChild);
    openMenu(t[(k + (e.key === 'ArrowRight' ? 1 : t.length - 1)) % t.length].parentNode, true);
  } else return; // Enter, Space and Tab do what they do on the focused item
  e.preventDefault();
}
// Keys on a focused title with no menu open: Down opens it, the left and
// right arrows move between the titles. True when used.
function titleKey(e) {
  const t = titles(), i = t.indexOf(document.activeElement);
  if (i < 0) return false;
  if (e.key === 'ArrowDown' && t[i].hasAttribute('aria-haspopup')) openMenu(t[i].parentNode, true);
  else if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') t[(i + (e.key === 'ArrowRight' ? 1 : t.length - 1)) % t.length].focus();
  else return e.key === 'Enter' || e.key === ' ' || e.key === 'Escape';
  e.preventDefault();
  return true;
}

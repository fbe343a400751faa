// The page's bridge to the host, injected at document start in the top frame. The host
// appends the call with the list of the App's methods and the key it answers to.
((methods, key) => {
  if (window.deza) return;
  // Taken before any script of the page runs, so none can replace them and read the key.
  const handler = window.webkit.messageHandlers.deza;
  const post = handler.postMessage.bind(handler);
  const stringify = JSON.stringify;

  // Every answer is a JSON text: {"value": …} or {"error": "…"}, so a rejection carries
  // the host's sentence exactly as written.
  const call = (method, args) =>
    post(key + stringify({ method, args })).then((reply) => {
      const answer = JSON.parse(reply);
      if ('error' in answer) throw new Error(answer.error);
      return answer.value === null ? undefined : answer.value;
    });
  const App = Object.freeze(
    Object.fromEntries(methods.map((method) => [method, (...args) => call(method, args)])),
  );

  const listeners = new Map();
  const EventsOn = (name, callback) => {
    if (!listeners.has(name)) listeners.set(name, new Set());
    const entry = (argument) => callback(argument);
    listeners.get(name).add(entry);
    return () => listeners.get(name)?.delete(entry);
  };

  // Children must not inherit the marker, so the drop zone itself is found, not the text
  // inside it.
  try {
    CSS.registerProperty({ name: '--deza-drop-target', syntax: '*', inherits: false });
  } catch {
    // Already declared by the page's own stylesheet.
  }
  const activeClass = 'deza-drop-target-active';
  let drop = null;
  let active = null;
  const targetAt = (x, y) => {
    for (let element = document.elementFromPoint(x, y); element; element = element.parentElement) {
      if (getComputedStyle(element).getPropertyValue('--deza-drop-target').trim() === 'drop') return element;
    }
    return null;
  };
  const highlight = (element) => {
    if (element === active) return;
    active?.classList.remove(activeClass);
    element?.classList.add(activeClass);
    active = element;
  };
  const OnFileDrop = (callback, useDropTarget) => {
    drop = { callback, useDropTarget: Boolean(useDropTarget) };
  };
  const OnFileDropOff = () => {
    drop = null;
    highlight(null);
  };

  // Entry points for the host only.
  const host = Object.freeze({
    event(name, argument) {
      for (const listener of [...(listeners.get(name) ?? [])]) {
        try {
          listener(argument);
        } catch (error) {
          console.error(error);
        }
      }
    },
    dragOver(x, y) {
      highlight(drop?.useDropTarget ? targetAt(x, y) : null);
    },
    dragLeave() {
      highlight(null);
    },
    drop(x, y, paths) {
      highlight(null);
      if (!drop || (drop.useDropTarget && !targetAt(x, y))) return;
      drop.callback(x, y, paths);
    },
  });

  Object.defineProperty(window, 'deza', {
    value: Object.freeze({ App, runtime: Object.freeze({ EventsOn, OnFileDrop, OnFileDropOff }) }),
  });
  Object.defineProperty(window, '__dezaHost', { value: host });
})

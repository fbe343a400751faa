import { useEffect, useRef } from 'react';

/** The window's keyboard commands. */
export type Shortcut = 'open' | 'save';

/** The command a key press asks for: Ctrl+O or Ctrl+S (⌘ on macOS), without Shift or Alt. */
export function shortcutOf(event: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey'>): Shortcut | null {
  if (!(event.ctrlKey || event.metaKey) || event.shiftKey || event.altKey) return null;
  switch (event.key.toLowerCase()) {
    case 'o':
      return 'open';
    case 's':
      return 'save';
    default:
      return null;
  }
}

/**
 * Runs `handle` for each shortcut pressed anywhere in the page. The handler is read on each
 * press, so callers may pass a fresh closure on every render.
 */
export function useShortcuts(handle: (shortcut: Shortcut) => void): void {
  const latest = useRef(handle);
  latest.current = handle;
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const shortcut = shortcutOf(event);
      if (!shortcut) return;
      event.preventDefault();
      latest.current(shortcut);
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, []);
}

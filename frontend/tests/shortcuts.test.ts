import { describe, expect, it } from 'vitest';
import { shortcutOf } from '../src/shortcuts/shortcuts';

describe('shortcutOf', () => {
  const press = (key: string, keys: Partial<Record<'ctrlKey' | 'metaKey' | 'shiftKey' | 'altKey', boolean>>) => ({
    key,
    ctrlKey: false,
    metaKey: false,
    shiftKey: false,
    altKey: false,
    ...keys,
  });
  it.each([
    [press('o', { ctrlKey: true }), 'open'],
    [press('O', { ctrlKey: true }), 'open'],
    [press('s', { ctrlKey: true }), 'save'],
    [press('s', { metaKey: true }), 'save'],
    [press('s', {}), null],
    [press('s', { ctrlKey: true, shiftKey: true }), null],
    [press('o', { ctrlKey: true, altKey: true }), null],
    [press('p', { ctrlKey: true }), null],
  ])('%o -> %s', (event, shortcut) => {
    expect(shortcutOf(event)).toBe(shortcut);
  });
});

import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useReviewController, type ReviewController, type ReviewOptions } from '../src/redaction/review/use-review-controller';
import type { ValueListName } from '../src/host';
import { fakeHost } from './fake-host';
import { review } from './review-fixture';

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
});

async function settle(action: () => unknown) {
  await act(async () => {
    action();
  });
}

const rest = () => settle(() => vi.advanceTimersByTime(400));

/** A review opened on a redaction, its first answer given unless `answered` is false. */
async function opened(answered = true) {
  const fake = fakeHost();
  const view = renderHook((options: ReviewOptions) => useReviewController(fake.host, options), {
    initialProps: { open: true, locked: false },
  });
  const state = () => view.result.current;
  if (answered) await settle(() => fake.resolve('ReviewRedaction', review()));
  return { fake, view, state };
}

const sent = (fake: ReturnType<typeof fakeHost>) =>
  fake.calls.filter((c) => c.method === 'ReviewRedaction').map((c) => c.args[0] as string);

describe('the first answer', () => {
  it('asks for the run as redacted once a redaction is open, and is busy meanwhile', async () => {
    const { fake, state } = await opened(false);
    expect(sent(fake)).toEqual(['']);
    expect(state()).toMatchObject({ busy: true, review: null, error: '' });
    await settle(() => fake.resolve('ReviewRedaction', review()));
    expect(state()).toMatchObject({ busy: false, review: review() });
  });

  it('asks nothing while no redaction is open, and starts afresh for the next one', async () => {
    const fake = fakeHost();
    const view = renderHook((options: ReviewOptions) => useReviewController(fake.host, options), {
      initialProps: { open: false, locked: false },
    });
    expect(sent(fake)).toEqual([]);
    view.rerender({ open: true, locked: false });
    await settle(() => fake.resolve('ReviewRedaction', review()));
    await settle(() => view.result.current.keep(['Lyon'], true));
    await rest();
    await settle(() => fake.resolve('ReviewRedaction', review()));
    view.rerender({ open: false, locked: false });
    expect(view.result.current).toMatchObject({ review: null, decisions: { keep: [], also: [] } });
    view.rerender({ open: true, locked: false });
    expect(sent(fake)).toEqual(['', '{"keep":["Lyon"],"also":[]}', '']);
  });

  it('drops a late answer about the previous redaction', async () => {
    const { fake, view, state } = await opened(false);
    view.rerender({ open: false, locked: false });
    view.rerender({ open: true, locked: false });
    await settle(() => fake.resolve('ReviewRedaction', review({ document: 'old.docx' })));
    expect(state().review).toBeNull();
    // The new redaction's question waited for the old call to end: the host takes one at a time.
    expect(sent(fake)).toEqual(['', '']);
    await settle(() => fake.resolve('ReviewRedaction', review()));
    expect(state().review?.document).toBe('lettre.docx');
  });

  it('shows a refused first answer and asks again on retry', async () => {
    const { fake, state } = await opened(false);
    await settle(() => fake.reject('ReviewRedaction', 'There is no redaction to review.'));
    expect(state()).toMatchObject({ busy: false, review: null, error: 'There is no redaction to review.' });
    await settle(() => state().retry());
    await settle(() => fake.resolve('ReviewRedaction', review()));
    expect(state()).toMatchObject({ error: '', review: review() });
    expect(sent(fake)).toEqual(['', '']);
  });
});

type Step = (c: ReviewController) => unknown;

describe('the decision set sent', () => {
  it.each<[string, Step[], string]>([
    ['one value kept', [(c) => c.keep(['Monsieur'], true)], '{"keep":["Monsieur"],"also":[]}'],
    [
      'a kind kept, then one of it redacted again',
      [(c) => c.keep(['Claire Dubois', 'Monsieur'], true), (c) => c.keep(['Claire Dubois'], false)],
      '{"keep":["Monsieur"],"also":[]}',
    ],
    [
      'a value added, trimmed, next to a kept one',
      [(c) => c.keep(['Lyon'], true), (c) => c.add('  Porthos ', 'PERSON')],
      '{"keep":["Lyon"],"also":[{"value":"Porthos","kind":"PERSON"}]}',
    ],
    [
      'an added value taken back, in another case',
      [(c) => c.add('Porthos', 'PERSON'), (c) => c.add('Rue Haute', 'LOCATION'), (c) => c.remove('PORTHOS')],
      '{"keep":[],"also":[{"value":"Rue Haute","kind":"LOCATION"}]}',
    ],
    ['every change undone: the run as redacted', [(c) => c.keep(['Lyon'], true), (c) => c.keep(['Lyon'], false)], ''],
  ])('%s', async (_case, steps, expected) => {
    const { fake, state } = await opened();
    for (const step of steps) await settle(() => step(state()));
    expect(state().busy).toBe(true);
    expect(sent(fake)).toEqual(['']);
    await rest();
    // A run of changes costs one call, with the whole set; undone changes cost none.
    expect(sent(fake)).toEqual(expected ? ['', expected] : ['']);
    if (expected) await settle(() => fake.resolve('ReviewRedaction', review({ changes: { kept: 1, added: 0 } })));
    expect(state()).toMatchObject({ busy: false, error: '' });
  });

  it('waits for a running call, then sends the latest set once', async () => {
    const { fake, state } = await opened();
    await settle(() => state().keep(['Lyon'], true));
    await rest();
    await settle(() => state().keep(['Monsieur'], true));
    await settle(() => state().add('Porthos', 'PERSON'));
    await rest();
    expect(sent(fake)).toHaveLength(2);
    expect(state().decisions).toEqual({ keep: ['Lyon', 'Monsieur'], also: [{ value: 'Porthos', kind: 'PERSON' }] });
    await settle(() => fake.resolve('ReviewRedaction', review()));
    expect(sent(fake).at(-1)).toBe('{"keep":["Lyon","Monsieur"],"also":[{"value":"Porthos","kind":"PERSON"}]}');
    expect(state().busy).toBe(true);
    await settle(() => fake.resolve('ReviewRedaction', review()));
    expect(state().busy).toBe(false);
    expect(fake.isPending('ReviewRedaction')).toBe(false);
  });

  it('puts the decisions back to what the copy holds when a call is refused', async () => {
    const { fake, state } = await opened();
    await settle(() => state().keep(['Lyon'], true));
    await rest();
    await settle(() => fake.resolve('ReviewRedaction', review()));
    await settle(() => state().add('Porthos', 'PERSON'));
    await rest();
    const sentence = 'The document changed since it was redacted. Redact it again.';
    await settle(() => fake.reject('ReviewRedaction', sentence));
    expect(state()).toMatchObject({ error: sentence, busy: false, decisions: { keep: ['Lyon'], also: [] } });
    // Nothing is resent on its own after a refusal; the next change clears the sentence once answered.
    await rest();
    expect(sent(fake)).toHaveLength(3);
    await settle(() => state().keep(['Monsieur'], true));
    await rest();
    expect(sent(fake).at(-1)).toBe('{"keep":["Lyon","Monsieur"],"also":[]}');
    await settle(() => fake.resolve('ReviewRedaction', review()));
    expect(state().error).toBe('');
  });
});

describe('what is refused', () => {
  it.each([
    ['', 'Type the word or phrase to redact.'],
    ['   ', 'Type the word or phrase to redact.'],
    ['x'.repeat(201), 'A word or phrase to redact can be at most 200 characters long.'],
    [' porthos', '“porthos” is already added.'],
  ])('adding %j', async (text, problem) => {
    const { fake, state } = await opened();
    await settle(() => state().add('Porthos', 'PERSON'));
    let taken = true;
    await settle(() => {
      taken = state().add(text, 'PERSON');
    });
    expect(taken).toBe(false);
    expect(state().addError).toBe(problem);
    expect(state().decisions.also).toEqual([{ value: 'Porthos', kind: 'PERSON' }]);
    await settle(() => state().add('x'.repeat(200), 'ORG'));
    expect(state().addError).toBe('');
    await rest();
    expect(sent(fake)).toHaveLength(2);
  });

  it.each([
    ['locked', { open: true, locked: true }],
    ['closed', { open: false, locked: false }],
  ])('every change while %s', async (_case, options) => {
    const { fake, view, state } = await opened();
    view.rerender(options);
    let taken = true;
    await settle(() => {
      state().keep(['Lyon'], true);
      state().remove('Lyon');
      taken = state().add('Porthos', 'PERSON');
    });
    await rest();
    expect(taken).toBe(false);
    expect(state().decisions).toEqual({ keep: [], also: [] });
    expect(sent(fake)).toEqual(['']);
  });

  it('every change before the first answer', async () => {
    const { fake, state } = await opened(false);
    await settle(() => state().keep(['Lyon'], true));
    await rest();
    expect(sent(fake)).toEqual(['']);
  });
});

describe('settle, before a save', () => {
  it('sends waiting decisions at once and resolves once the copy holds them', async () => {
    const { fake, state } = await opened();
    await settle(() => state().keep(['Lyon'], true));
    let settled: boolean | undefined;
    await settle(() => state().settle().then((ok) => (settled = ok)));
    expect(sent(fake)).toEqual(['', '{"keep":["Lyon"],"also":[]}']);
    expect(settled).toBeUndefined();
    await settle(() => fake.resolve('ReviewRedaction', review()));
    expect(settled).toBe(true);
    // Nothing waits: no call at all.
    await settle(() => state().settle().then((ok) => (settled = ok)));
    expect(sent(fake)).toHaveLength(2);
    expect(settled).toBe(true);
  });

  it('resolves true when only the first look at the review was refused: the copy is the run\'s', async () => {
    const { fake, state } = await opened(false);
    let settled: boolean | undefined;
    await settle(() => state().settle().then((ok) => (settled = ok)));
    await settle(() => fake.reject('ReviewRedaction', 'There is no redaction to review.'));
    expect(settled).toBe(true);
    expect(sent(fake)).toEqual(['']);
  });

  it('resolves false when the waiting decisions are refused', async () => {
    const { fake, state } = await opened();
    await settle(() => state().add('Porthos', 'PERSON'));
    await rest();
    let settled: boolean | undefined;
    await settle(() => state().settle().then((ok) => (settled = ok)));
    await settle(() => fake.reject('ReviewRedaction', 'Another call runs.'));
    expect(settled).toBe(false);
    expect(state().error).toBe('Another call runs.');
  });
});

describe('a review opened again with the decisions its copy held', () => {
  const held = { keep: ['Lyon'], also: [{ value: 'Porthos', kind: 'PERSON' }] };

  it('shows and sends them first, and tells each set the copy took with its answer', async () => {
    const fake = fakeHost();
    const applied = vi.fn();
    const view = renderHook((options: ReviewOptions) => useReviewController(fake.host, options), {
      initialProps: { open: true, locked: false, initial: held, onApplied: applied },
    });
    expect(view.result.current.decisions).toEqual(held);
    expect(sent(fake)).toEqual(['{"keep":["Lyon"],"also":[{"value":"Porthos","kind":"PERSON"}]}']);
    const answer = review({ changes: { kept: 1, added: 1 } });
    await settle(() => fake.resolve('ReviewRedaction', answer));
    expect(applied).toHaveBeenCalledWith(held, answer);
    await settle(() => view.result.current.remove('Porthos'));
    await rest();
    await settle(() => fake.resolve('ReviewRedaction', review()));
    expect(applied).toHaveBeenLastCalledWith({ keep: ['Lyon'], also: [] }, review());
  });

  it('falls back to the run\'s copy when they are refused, telling nothing', async () => {
    const fake = fakeHost();
    const applied = vi.fn();
    const view = renderHook((options: ReviewOptions) => useReviewController(fake.host, options), {
      initialProps: { open: true, locked: false, initial: held, onApplied: applied },
    });
    await settle(() => fake.reject('ReviewRedaction', 'The document changed since it was redacted. Redact it again.'));
    expect(view.result.current).toMatchObject({ decisions: { keep: [], also: [] }, review: null });
    expect(applied).not.toHaveBeenCalled();
  });
});

describe('the standing lists', () => {
  it.each<[ValueListName, string, string, string]>([
    ['always', '', 'Porthos', 'Porthos=PERSON\n'],
    ['always', 'Rue Haute=LOCATION', 'Porthos', 'Rue Haute=LOCATION\nPorthos=PERSON\n'],
    ['never', 'Monsieur\n', 'Lyon', 'Monsieur\nLyon\n'],
  ])('puts a value on the %s list after what it holds, then rewrites the copy with the same decisions', async (list, held, value, kept) => {
    const { fake, state } = await opened();
    await settle(() => state().keep(['Monsieur'], true));
    await rest();
    await settle(() => fake.resolve('ReviewRedaction', review()));
    await settle(() => state().remember(list, value, 'PERSON'));
    expect(state().busy).toBe(true);
    await settle(() => fake.resolve('ValueLists', { always: '', never: '', [list]: held }));
    expect(fake.resolve('SetValueList')).toEqual([list, kept]);
    await settle(() => {});
    // The copy follows the list at once: the same decisions, asked again.
    expect(sent(fake)).toEqual(['', '{"keep":["Monsieur"],"also":[]}', '{"keep":["Monsieur"],"also":[]}']);
    await settle(() => fake.resolve('ReviewRedaction', review()));
    expect(state()).toMatchObject({ busy: false, error: '' });
  });

  it('shows a refused list and leaves the copy as it was', async () => {
    const { fake, state } = await opened();
    await settle(() => state().remember('always', 'Porthos', 'PERSON'));
    await settle(() => fake.resolve('ValueLists', { always: '', never: '' }));
    await settle(() => fake.reject('SetValueList', 'Could not save the list of values always to redact.'));
    expect(state()).toMatchObject({ busy: false, error: 'Could not save the list of values always to redact.' });
    expect(sent(fake)).toEqual(['']);
  });
});

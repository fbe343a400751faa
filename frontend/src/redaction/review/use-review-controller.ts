import { useEffect, useRef, useState } from 'react';
import { callApp, failureText, type Decisions, type Host, type Review, type ValueListName } from '../../host';
import type { TextKey } from '../../i18n/en';
import { listLine, withLine } from '../../lists/lists';
import { additionProblem, encodeDecisions, noDecisions, withKept, withoutAddition } from './review';

const texts = {
  noHost: 'Open the desktop app to review the redaction.',
} satisfies Record<string, TextKey>;

/** How long the decisions rest before the copy is rewritten with them, in ms. */
export const reviewDelay = 400;

export interface ReviewController {
  /** The latest answer of the host; null until the first one. */
  review: Review | null;
  /** The user's decisions as the list shows them; the copy follows them once `busy` ends. */
  decisions: Decisions;
  /** Decisions wait to be applied or are being applied. */
  busy: boolean;
  /** A refused review call; the decisions went back to the ones the copy holds. */
  error: string;
  /** Why the last word or phrase could not be added; empty otherwise. */
  addError: string;
  /** Keeps `values` as written, or redacts them again when `kept` is false. */
  keep: (values: string[], kept: boolean) => void;
  /** Redacts every occurrence of a word or phrase as `kind`; answers whether it was taken. */
  add: (value: string, kind: string) => boolean;
  /** Stops redacting a value the user added. */
  remove: (value: string) => void;
  /** Puts a value on a standing list, for every document, and rewrites the copy with it. */
  remember: (list: ValueListName, value: string, kind: string) => void;
  /** Asks for the review again after a refusal. */
  retry: () => void;
  /** Applies the waiting decisions; resolves false when a change was just refused, true otherwise. */
  settle: () => Promise<boolean>;
  /** Drops the waiting decisions and resolves once no review call runs. */
  idle: () => Promise<void>;
}

export interface ReviewOptions {
  /** A redaction is there to review; each time it turns on, the review starts afresh. */
  open: boolean;
  /** Decisions cannot change: the copy is being saved, or was saved. */
  locked: boolean;
  /** The decisions the review opens with, sent with its first call; none when absent. */
  initial?: Decisions;
  /** Told each set of decisions the copy took, with the host's answer about it. */
  onApplied?: (decisions: Decisions, review: Review) => void;
  delay?: number;
}

interface ReviewState {
  review: Review | null;
  decisions: Decisions;
  scheduled: boolean;
  sending: boolean;
  /** A value is being put on a standing list. */
  remembering: boolean;
  error: string;
  addError: string;
}

const initialState: ReviewState = {
  review: null,
  decisions: noDecisions,
  scheduled: false,
  sending: false,
  remembering: false,
  error: '',
  addError: '',
};

/**
 * The review of the latest redaction. Every change sends the whole set of decisions, after a
 * short rest so that a run of clicks costs one call; the host takes one call at a time, so a
 * change made meanwhile waits for the running call to end.
 */
export function useReviewController(host: Host, options: ReviewOptions): ReviewController {
  const { open, locked, initial = noDecisions, delay = reviewDelay } = options;
  const [state, setState] = useState(initialState);
  const update = (change: Partial<ReviewState>) => setState((s) => ({ ...s, ...change }));
  // Read by timers and by calls that settle after later renders, so kept outside the state.
  const wanted = useRef<Decisions>(noDecisions);
  const applied = useRef({ text: '', decisions: noDecisions });
  const running = useRef<Promise<boolean> | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout>>();
  // Bumped for each new redaction, so that a late answer about an earlier one is dropped.
  const generation = useRef(0);
  // Read when an answer comes, so a later render's callback is the one told.
  const told = useRef(options.onApplied);
  told.current = options.onApplied;

  const stopTimer = () => {
    clearTimeout(timer.current);
    timer.current = undefined;
  };

  /** Sends the wanted decisions unless the copy holds them already (`force` sends anyway). */
  const pump = (force = false): Promise<boolean> => {
    stopTimer();
    if (running.current) return running.current.then((ok) => (ok || force ? pump(force) : false));
    const asked = wanted.current;
    const text = encodeDecisions(asked);
    if (!force && text === applied.current.text) {
      update({ scheduled: false });
      return Promise.resolve(true);
    }
    const round = generation.current;
    update({ scheduled: false, sending: true });
    const call = callApp(host, texts.noHost, (app) => app.ReviewRedaction(text)).then(
      (review) => {
        if (round !== generation.current) return false;
        applied.current = { text, decisions: asked };
        update({ review, error: '' });
        told.current?.(asked, review);
        return true;
      },
      (reason) => {
        if (round !== generation.current) return false;
        // Only a refused change takes back something the user did; a refused look at the
        // review leaves the copy as the decisions on screen describe it.
        const refusedChange = text !== applied.current.text;
        wanted.current = applied.current.decisions;
        update({ decisions: applied.current.decisions, error: failureText(reason) });
        return !refusedChange;
      },
    );
    running.current = call;
    call.finally(() => {
      if (running.current !== call) return;
      running.current = null;
      update({ sending: false });
    });
    return call;
  };

  useEffect(() => {
    generation.current += 1;
    stopTimer();
    // The host rewrites the copy from the original for each call, so the decisions kept from
    // an earlier look at this copy are sent again; the run's own copy is the empty set's.
    wanted.current = initial;
    applied.current = { text: '', decisions: noDecisions };
    setState((s) => ({ ...initialState, decisions: initial, sending: s.sending }));
    if (open) void pump(true);
    return stopTimer;
    // Only a new redaction starts the review afresh; the rest is read through refs.
  }, [open]);

  const schedule = (decisions: Decisions) => {
    wanted.current = decisions;
    update({ decisions, scheduled: true, addError: '' });
    stopTimer();
    timer.current = setTimeout(() => void pump(), delay);
  };

  const editable = () => open && !locked && state.review !== null;

  const keep = (values: string[], kept: boolean) => {
    if (editable()) schedule(withKept(wanted.current, values, kept));
  };

  const add = (value: string, kind: string) => {
    if (!editable()) return false;
    const problem = additionProblem(value, wanted.current);
    if (problem) {
      update({ addError: problem });
      return false;
    }
    schedule({ ...wanted.current, also: [...wanted.current.also, { value: value.trim(), kind }] });
    return true;
  };

  const remove = (value: string) => {
    if (editable()) schedule(withoutAddition(wanted.current, value));
  };

  const remember = (list: ValueListName, value: string, kind: string) => {
    if (!editable()) return;
    const round = generation.current;
    update({ error: '', remembering: true });
    callApp(host, texts.noHost, async (app) => {
      const lists = await app.ValueLists();
      await app.SetValueList(list, withLine(lists[list], listLine(list, value, kind)));
    }).then(
      () => {
        update({ remembering: false });
        // The list holds for the next documents even when this one was left meanwhile.
        if (round === generation.current) void pump(true);
      },
      (reason) =>
        update(round === generation.current ? { remembering: false, error: failureText(reason) } : { remembering: false }),
    );
  };

  const retry = () => {
    if (open && !locked) void pump(true);
  };

  const idle = async () => {
    stopTimer();
    update({ scheduled: false });
    await running.current;
  };

  return {
    review: state.review,
    decisions: state.decisions,
    busy: state.scheduled || state.sending || state.remembering,
    error: state.error,
    addError: state.addError,
    keep,
    add,
    remove,
    remember,
    retry,
    settle: () => pump(),
    idle,
  };
}

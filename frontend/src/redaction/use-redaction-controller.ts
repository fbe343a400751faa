import { useEffect, useRef, useState } from 'react';
import { callApp, failureText, type Host, type RedactionProgress, type RedactionResult } from '../host';
import { isDocumentLanguage, isDocumentPath, total } from './documents';
import { countTotal } from './review';
import { useReviewController, type ReviewController } from './use-review-controller';

const texts = {
  oneDocument: 'Choose one document at a time.',
  wrongType: 'Choose a DOCX, Markdown, TXT, SRT, or VTT document.',
  noDocument: 'Choose a file to redact.',
  noHost: 'Open the desktop app to choose a document.',
  revealFailed: 'Could not open the folder. The saved document path is shown above.',
  discardFailed: 'Could not discard the temporary copy. Try again.',
  dropUnavailable: 'Drag and drop is unavailable. Use Select file.',
};

export interface RedactionController {
  /** Full path of the chosen document; empty when none. */
  path: string;
  /** Language code sent with the redaction. */
  language: string;
  /** Stores the language code for the next redaction. */
  setLanguage: (code: string) => void;
  /** The language the chosen document confidently looks written in; empty when none is known. */
  detected: string;
  /** The language `result` was redacted as. */
  redactedAs: string;
  /** A redaction waiting for the user to confirm a language other than the detected one. */
  mismatch: LanguageMismatch | null;
  /** A redaction, save or discard is under way. */
  busy: boolean;
  /** How far the running redaction is; null when none runs or it has not reported yet. */
  progress: RedactionProgress | null;
  /** Stops the running redaction. */
  cancelRedaction: () => void;
  /** The last successful redaction; its `output` is set once the copy is saved. */
  result: RedactionResult | null;
  /** Number of replaced details in `result`, after the review's decisions once it has answered. */
  total: number;
  /** The review of `result`: what was replaced, kept and added. */
  review: ReviewController;
  /** The general error, shown under the panel. */
  error: string;
  /** The file error, shown under the drop zone. */
  fileError: string;
  /** Opens the host's open dialog and takes its choice. */
  select: () => void;
  /** Redacts the chosen document, first asking when its language differs from the detected one. */
  run: () => void;
  /** Redacts as the language in `mismatch` after all. */
  confirmLanguage: () => void;
  /** Drops the question in `mismatch` without redacting. */
  cancelLanguage: () => void;
  /** Applies the waiting review decisions, then asks where to save the copy and saves it there. */
  save: () => void;
  /** Shows the saved copy in the file manager. */
  reveal: () => void;
  /** Discards the copy and clears the document. */
  reset: () => void;
  /** A document dropped on an unsaved result, waiting for the user to discard the copy; empty when none. */
  replacing: string;
  /** Discards the unsaved copy and takes the waiting document. */
  confirmReplace: () => void;
  /** Keeps the unsaved copy and forgets the waiting document. */
  cancelReplace: () => void;
}

/** A language chosen against a confident detection. */
export interface LanguageMismatch {
  detected: string;
  chosen: string;
}

interface RedactionState {
  path: string;
  language: string;
  detected: string;
  redactedAs: string;
  mismatch: LanguageMismatch | null;
  busy: boolean;
  progress: RedactionProgress | null;
  result: RedactionResult | null;
  error: string;
  fileError: string;
  replacing: string;
}

const initialState: RedactionState = {
  path: '',
  language: 'en',
  detected: '',
  redactedAs: '',
  mismatch: null,
  busy: false,
  progress: null,
  result: null,
  error: '',
  fileError: '',
  replacing: '',
};

export function useRedactionController(host: Host): RedactionController {
  const [state, setState] = useState(initialState);
  const update = (change: Partial<RedactionState>) => setState((s) => ({ ...s, ...change }));
  const guarded = useRef(false);
  // The language question about the latest accepted document; a run waits for its answer.
  const detection = useRef<Promise<string>>(Promise.resolve(''));
  // Whether the user picked a language since the latest document came: a late guess keeps it.
  const picked = useRef(false);
  // The drop handler is registered once, so it reads the state through this.
  const latest = useRef(state);
  latest.current = state;
  const review = useReviewController(host, {
    open: state.result !== null,
    locked: state.busy || Boolean(state.result?.output),
  });

  /** Runs `work` with the re-entrancy flag and `busy` set, clearing both when it settles. */
  const guard = (start: Partial<RedactionState>, work: () => Promise<unknown>) => {
    guarded.current = true;
    update({ ...start, busy: true });
    work().finally(() => {
      guarded.current = false;
      update({ busy: false });
    });
  };

  /** Discards the copy, then shows the document view with `path` chosen (none when empty). */
  /** Takes `path` (or no document, when empty) as the document to redact next. */
  const take = (path: string) => {
    update({ error: '', fileError: '', path, result: null, detected: '' });
    if (path) detectLanguage(path);
  };

  const startOver = (path: string) => {
    // The host takes one call at a time: a review call still running ends first.
    guard({ error: '', replacing: '' }, () =>
      review.idle().then(() => callApp(host, texts.discardFailed, (app) => app.DiscardRedaction())).then(
        () => take(path),
        () => update({ error: texts.discardFailed }),
      ),
    );
  };

  const acceptPaths = (paths: string[]) => {
    if (guarded.current) return;
    let refusal = '';
    if (paths.length !== 1) refusal = texts.oneDocument;
    else if (!isDocumentPath(paths[0])) refusal = texts.wrongType;
    const held = latest.current.result;
    if (held) {
      // On the result view a refusal shows where the result's own messages do.
      if (refusal) update({ error: refusal });
      else if (held.output) startOver(paths[0]);
      else update({ error: '', replacing: paths[0] });
    } else if (refusal) {
      update({ error: '', fileError: refusal });
    } else {
      take(paths[0]);
    }
  };

  /**
   * Asks the host which language the document looks written in and preselects it. No answer
   * keeps the choice as it is: a guess only ever saves the user a click.
   */
  const detectLanguage = (path: string) => {
    const asked = callApp(host, texts.noHost, (app) => app.DetectLanguage(path)).then(
      (code) => (isDocumentLanguage(code) ? code : ''),
      () => '',
    );
    detection.current = asked;
    picked.current = false;
    asked.then((code) => {
      // A later document's answer wins over an earlier one's.
      if (detection.current !== asked) return;
      update(code && !picked.current ? { detected: code, language: code } : { detected: code });
    });
  };

  // The engine of the chosen language starts while the user looks at the document view,
  // so that "Redact document" does not wait for it; a failure shows when redacting.
  useEffect(() => {
    host.app?.PrepareEngine(state.language).catch(() => undefined);
  }, [host, state.language]);

  useEffect(() => {
    const runtime = host.runtime;
    if (!runtime) return;
    return runtime.EventsOn('redact:progress', (progress) => {
      if (guarded.current) update({ progress: progress as RedactionProgress });
    });
  }, [host]);

  useEffect(() => {
    const runtime = host.runtime;
    if (!runtime) return;
    try {
      runtime.OnFileDrop((_x, _y, paths) => acceptPaths(paths), true);
    } catch {
      update({ error: texts.dropUnavailable });
    }
    return () => runtime.OnFileDropOff();
    // The handler reads only the flag ref and the state setter, both stable.
  }, [host]);

  const select = () => {
    if (guarded.current) return;
    callApp(host, texts.noHost, (app) => app.SelectDocument()).then(
      (chosen) => chosen && acceptPaths([chosen]),
      (reason) => update({ error: failureText(reason) }),
    );
  };

  const run = () => {
    if (guarded.current) return;
    if (!state.path) {
      update({ fileError: texts.noDocument });
      return;
    }
    const { path, language } = state;
    guard({ error: '', fileError: '', result: null }, async () => {
      const detected = await detection.current;
      if (detected && detected !== language) {
        update({ mismatch: { detected, chosen: language } });
        return;
      }
      await redact(path, language);
    });
  };

  const redact = (path: string, language: string) =>
    callApp(host, texts.noHost, (app) => app.Redact(path, language)).then(
      (result) => update({ result, redactedAs: language, progress: null }),
      (reason) => update({ fileError: failureText(reason), progress: null }),
    );

  const cancelRedaction = () => {
    if (!latest.current.busy) return;
    host.app?.CancelRedaction().catch(() => undefined);
  };

  const confirmLanguage = () => {
    const { mismatch, path } = state;
    if (guarded.current || !mismatch) return;
    guard({ mismatch: null }, () => redact(path, mismatch.chosen));
  };

  const cancelLanguage = () => update({ mismatch: null });

  const save = () => {
    const held = state.result;
    if (guarded.current || !held || held.output) return;
    const path = state.path;
    guard({ error: '' }, async () => {
      try {
        // A refused review leaves its sentence and the decisions the copy holds on screen.
        if (!(await review.settle())) return;
        const destination = await callApp(host, texts.noHost, (app) => app.SelectOutput(path));
        if (!destination) return;
        const saved = await callApp(host, texts.noHost, (app) => app.SaveRedactedFile(destination));
        update({ result: { ...held, output: saved } });
      } catch (reason) {
        update({ error: failureText(reason) });
      }
    });
  };

  const reveal = () => {
    if (!state.result) return;
    callApp(host, texts.revealFailed, (app) => app.RevealDocument()).catch(() =>
      update({ error: texts.revealFailed }),
    );
  };

  const reset = () => {
    if (guarded.current) return;
    startOver('');
  };

  const confirmReplace = () => {
    const waiting = latest.current.replacing;
    if (guarded.current || !waiting) return;
    startOver(waiting);
  };

  const cancelReplace = () => update({ replacing: '' });

  const setLanguage = (language: string) => {
    picked.current = true;
    update({ language });
  };

  return {
    ...state,
    setLanguage,
    cancelRedaction,
    total: review.review ? countTotal(review.review.counts) : total(state.result),
    review,
    select,
    run,
    confirmLanguage,
    cancelLanguage,
    save,
    reveal,
    reset,
    confirmReplace,
    cancelReplace,
  };
}

import { useEffect, useRef, useState } from 'react';
import {
  callApp,
  failureText,
  type DocumentListing,
  type Host,
  type RedactionProgress,
  type RedactionResult,
} from '../../host';
import type { TextKey } from '../../i18n/en';
import { droppedLabel, isDocumentLanguage, isDocumentPath, isOneDocument, total } from '../documents';
import { saveOpenCopy, useGuard, usePreparedEngine, useRedactionProgress } from '../redaction-steps';
import { countTotal } from '../review/review';
import { useReviewController, type ReviewController } from '../review/use-review-controller';

const texts = {
  oneDocument: 'Choose one document at a time.',
  wrongType: 'Choose a DOCX, PDF, Markdown, TXT, SRT, or VTT document.',
  noneSupported: 'None of these is a DOCX, PDF, Markdown, TXT, SRT, or VTT document.',
  noDocument: 'Choose a file to redact.',
  noHost: 'Open the desktop app to choose a document.',
  revealFailed: 'Could not open the folder. The saved document path is shown above.',
  discardFailed: 'Could not discard the temporary copy. Try again.',
  dropUnavailable: 'Drag and drop is unavailable. Use Select file.',
} satisfies Record<string, TextKey>;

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
  /** Opens the host's folder dialog and takes the documents of the folder chosen. */
  selectFolder: () => void;
  /** Takes dropped or chosen paths, as a drop does. */
  accept: (paths: string[]) => void;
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
  /**
   * What waits for the user to discard an unsaved copy: the path or number of documents dropped
   * on it, or "" for starting over; null when nothing waits.
   */
  replacing: string | null;
  /** Discards the unsaved copy and takes the waiting documents. */
  confirmReplace: () => void;
  /** Keeps the unsaved copy and forgets the waiting document. */
  cancelReplace: () => void;
}

/** The flow of several documents, as this one hands paths over to it. */
export interface SetHandover {
  /** Takes paths while that flow shows; answers whether it took them. */
  claim: (paths: string[]) => boolean;
  /** Shows `listing` as a set, to be redacted as `language`. */
  open: (listing: DocumentListing, language: string) => void;
}

export interface RedactionOptions {
  /** Where several documents, or a folder, go; without it they are refused as one document is. */
  sets?: SetHandover;
  /**
   * The window's language, preselected as the document's until the host tells the document's
   * own or the user picks one.
   */
  interfaceLanguage?: string;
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
  replacing: string | null;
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
  replacing: null,
};

export function useRedactionController(host: Host, options: RedactionOptions = {}): RedactionController {
  const preferred = options.interfaceLanguage && isDocumentLanguage(options.interfaceLanguage) ? options.interfaceLanguage : '';
  const [state, setState] = useState(() => (preferred ? { ...initialState, language: preferred } : initialState));
  const update = (change: Partial<RedactionState>) => setState((s) => ({ ...s, ...change }));
  const { guarded, guard } = useGuard<RedactionState>(update);
  // Read by the drop handler, which is registered once.
  const sets = useRef(options.sets);
  sets.current = options.sets;
  // What confirming the question in `replacing` takes, once the copy is discarded.
  const waiting = useRef<() => void>(() => undefined);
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

  /** Takes `path` (or no document, when empty) as the document to redact next. */
  const take = (path: string) => {
    update({ error: '', fileError: '', path, result: null, detected: '' });
    if (path) checkDocument(path);
  };

  /** Discards the copy, then goes on with `next`. */
  const startOver = (next: () => void) => {
    // The host takes one call at a time: a review call still running ends first.
    guard({ error: '', replacing: null }, () =>
      review.idle().then(() => callApp(host, texts.discardFailed, (app) => app.DiscardRedaction())).then(
        next,
        () => update({ error: texts.discardFailed }),
      ),
    );
  };

  /**
   * Goes on with `next` at once, after discarding a saved result, or after asking about an unsaved
   * one; `label` names what replaces it, "" for nothing.
   */
  const replaceWith = (label: string, next: () => void) => {
    const held = latest.current.result;
    if (!held) {
      next();
    } else if (held.output) {
      startOver(next);
    } else {
      waiting.current = next;
      update({ error: '', replacing: label });
    }
  };

  const refuse = (refusal: string) => {
    // On the result view a refusal shows where the result's own messages do.
    if (latest.current.result) update({ error: refusal });
    else update({ error: '', fileError: refusal });
  };

  const acceptPaths = (paths: string[]) => {
    if (guarded.current) return;
    const handover = sets.current;
    if (handover?.claim(paths)) return;
    if (handover && host.app && paths.length > 0 && !isOneDocument(paths)) listDocuments(paths, handover);
    else if (paths.length !== 1) refuse(texts.oneDocument);
    else if (!isDocumentPath(paths[0])) refuse(texts.wrongType);
    else replaceWith(paths[0], () => take(paths[0]));
  };

  /** Opens folders and sorts out `paths`: none to redact, one document, or a set. */
  const listDocuments = (paths: string[], handover: SetHandover) => {
    // Listing is quick and changes nothing, so it only holds other paths off.
    guarded.current = true;
    callApp(host, texts.noHost, (app) => app.ListDocuments(JSON.stringify(paths)))
      .finally(() => {
        guarded.current = false;
      })
      .then(
        (listing) => {
          const { documents, skipped } = listing;
          if (documents.length === 0) {
            refuse(paths.length === 1 ? texts.wrongType : texts.noneSupported);
          } else if (documents.length === 1 && skipped.length === 0) {
            acceptPaths(documents);
          } else {
            replaceWith(droppedLabel(paths), () => {
              take('');
              handover.open(listing, latest.current.language);
            });
          }
        },
        (reason) => refuse(failureText(reason)),
      );
  };

  /**
   * Asks the host which language the document looks written in and preselects it, and tells
   * at once why a redaction would refuse it. No answer keeps the choice as it is: a guess only
   * ever saves the user a click, and a refusal is told again by the redaction.
   */
  const checkDocument = (path: string) => {
    const checked = callApp(host, texts.noHost, (app) => app.CheckDocument(path)).catch(() => ({ language: '', problem: '' }));
    const asked = checked.then(({ language }) => (isDocumentLanguage(language) ? language : ''));
    detection.current = asked;
    picked.current = false;
    checked.then(({ problem }) => {
      // A later document's answer wins over an earlier one's.
      if (detection.current !== asked) return;
      if (problem) update({ fileError: problem });
    });
    asked.then((code) => {
      if (detection.current !== asked) return;
      update(code && !picked.current ? { detected: code, language: code } : { detected: code });
    });
  };

  // The window's language arrives from the host after the first render, and may change.
  useEffect(() => {
    if (preferred && !picked.current && !latest.current.detected) update({ language: preferred });
  }, [preferred]);

  usePreparedEngine(host, state.language);
  useRedactionProgress(host, (progress) => {
    if (guarded.current) update({ progress });
  });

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
    callApp(host, texts.noHost, (app) => app.SelectDocuments()).then(
      (chosen) => chosen.length > 0 && acceptPaths(chosen),
      (reason) => update({ error: failureText(reason) }),
    );
  };

  const selectFolder = () => {
    if (guarded.current) return;
    callApp(host, texts.noHost, (app) => app.SelectFolder()).then(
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
        const saved = await saveOpenCopy(host, review, path, texts.noHost);
        if (saved) update({ result: { ...held, output: saved } });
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
    replaceWith('', () => take(''));
  };

  const confirmReplace = () => {
    if (guarded.current || latest.current.replacing === null) return;
    startOver(waiting.current);
  };

  const cancelReplace = () => update({ replacing: null });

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
    selectFolder,
    accept: acceptPaths,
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

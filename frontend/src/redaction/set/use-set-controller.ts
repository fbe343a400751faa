import { useRef, useState } from 'react';
import {
  callApp,
  failureText,
  type Decisions,
  type DocumentListing,
  type Host,
  type RedactionProgress,
  type RedactionResult,
  type SkippedFile,
} from '../../host';
import type { TextKey } from '../../i18n/en';
import { saveOpenCopy, useGuard, usePreparedEngine, useRedactionProgress } from '../redaction-steps';
import { countTotal, noDecisions } from '../review/review';
import { hasUnsaved, isRefusal, languageDisagrees, setLanguage, toRedact } from './sets';
import type { SetHandover } from '../document/use-redaction-controller';
import { useReviewController, type ReviewController } from '../review/use-review-controller';

const texts = {
  noHost: 'Open the desktop app to redact documents.',
  discardFailed: 'Could not discard the temporary copies. Try again.',
  revealFailed: 'Could not open the folder. The saved documents are listed above.',
} satisfies Record<string, TextKey>;

/** Where a document of the set stands. */
/** `refused`: the engine refused the document itself, so running the set again would not help. */
export type SetStep = 'waiting' | 'redacting' | 'done' | 'saved' | 'failed' | 'refused';

/** One document of the set, as the list shows it. */
export interface SetDocument {
  path: string;
  step: SetStep;
  /** The run's answer, once redacted. */
  result: RedactionResult | null;
  /** The language it was redacted as. */
  language: string;
  /** Replaced details, after the review's decisions. */
  total: number;
  /** The review decisions its copy holds, sent again when its review opens again. */
  decisions: Decisions;
  /** Where its copy was saved; empty until it is. */
  output: string;
  /** Why it failed, or why its copy could not be saved; empty otherwise. */
  message: string;
}

export interface SetController extends SetHandover {
  /** The set's documents in order; empty while no set is open. */
  documents: SetDocument[];
  /** Files of the dropped or chosen folders that are not redacted, with the host's reason. */
  skipped: SkippedFile[];
  /** Language code every document of the set is redacted as. */
  language: string;
  setLanguage: (code: string) => void;
  /** How many of the first documents look written in each language, once the host has said. */
  detected: Record<string, number>;
  /** The run waits for the user to confirm a language some documents do not look written in. */
  askingLanguage: boolean;
  /** Redacts in the chosen language all the same; the set asks no more about it. */
  confirmLanguage: () => void;
  /** Drops the language question without redacting. */
  cancelLanguage: () => void;
  /** Placeholders are numbered across the set: the same value is the same placeholder in every document. */
  samePlaceholders: boolean;
  setSamePlaceholders: (same: boolean) => void;
  /** A run, a save, a review step or a discard is under way. */
  busy: boolean;
  /** The documents are being redacted. */
  running: boolean;
  /** How far the document being redacted is; null before its first report. */
  progress: RedactionProgress | null;
  /** The general error, shown under the buttons of the view it happened in. */
  error: string;
  /** Redacts the waiting and failed documents one after another; a failure moves on to the next. */
  run: () => void;
  /** Stops the run: the document being redacted goes back to waiting, like the rest. */
  cancel: () => void;
  /** Asks for a folder once and saves every redacted copy there. */
  saveAll: () => void;
  /** Shows the last copy saved in the file manager. */
  reveal: () => void;
  /** Discards the copies and goes back to the empty drop zone; asks first when some are unsaved. */
  reset: () => void;
  /**
   * Waiting for the user to discard unsaved copies: the paths dropped meanwhile, or none for
   * starting over; null when nothing waits.
   */
  replacing: string[] | null;
  /** Discards the copies and goes on with what waits. */
  confirmReplace: () => void;
  /** Takes a document out of the set; asks first when its copy is unsaved. */
  remove: (path: string) => void;
  /** The document whose unsaved copy waits for the user to confirm its removal; empty when none. */
  removing: string;
  confirmRemove: () => void;
  cancelRemove: () => void;
  /** Keeps the copies and forgets what waits. */
  cancelReplace: () => void;
  /** The document whose copy is under review; empty while the list shows. */
  reviewing: string;
  /** The review of that copy. */
  review: ReviewController;
  /** Opens the review of a redacted document's copy. */
  openReview: (path: string) => void;
  /** Applies the review's waiting decisions and goes back to the list. */
  closeReview: () => void;
  /** Saves the reviewed copy where the user chooses. */
  saveReviewed: () => void;
}

export interface SetOptions {
  /**
   * Told when the set closes, its copies discarded: the paths dropped on it (none when the user
   * started over), to be taken as a drop on the empty view, and the language last chosen.
   */
  onLeave: (paths: string[], language: string) => void;
}

interface SetState {
  documents: SetDocument[];
  skipped: SkippedFile[];
  language: string;
  detected: Record<string, number>;
  askingLanguage: boolean;
  /** The language the user confirmed against the documents' own; empty until then. */
  agreed: string;
  samePlaceholders: boolean;
  busy: boolean;
  running: boolean;
  progress: RedactionProgress | null;
  error: string;
  replacing: string[] | null;
  reviewing: string;
  removing: string;
}

const initialState: SetState = {
  documents: [],
  skipped: [],
  language: 'en',
  detected: {},
  askingLanguage: false,
  agreed: '',
  samePlaceholders: false,
  busy: false,
  running: false,
  progress: null,
  error: '',
  replacing: null,
  reviewing: '',
  removing: '',
};

const waitingDocument = (path: string): SetDocument => ({
  path,
  step: 'waiting',
  result: null,
  language: '',
  total: 0,
  decisions: noDecisions,
  output: '',
  message: '',
});

/**
 * Several documents redacted as one set, one after another, each into a copy of its own that
 * the user may review and save alone, or save with the others at once.
 */
export function useSetController(host: Host, options: SetOptions): SetController {
  const [state, setState] = useState(initialState);
  // Every change lands here at once, so that a drop or a step of the run right after it reads it.
  const latest = useRef(state);
  const update = (change: Partial<SetState> | ((s: SetState) => Partial<SetState>)) => {
    latest.current = { ...latest.current, ...(typeof change === 'function' ? change(latest.current) : change) };
    setState(latest.current);
  };
  const changeDocument = (path: string, change: Partial<SetDocument>) =>
    update((s) => ({ documents: s.documents.map((d) => (d.path === path ? { ...d, ...change } : d)) }));
  const { guarded, guard } = useGuard<SetState>(update);
  const cancelled = useRef(false);
  const leaving = useRef(options.onLeave);
  leaving.current = options.onLeave;

  const reviewed = state.documents.find((document) => document.path === state.reviewing);
  const review = useReviewController(host, {
    open: reviewed !== undefined,
    locked: state.busy || reviewed?.step === 'saved',
    initial: reviewed?.decisions,
    onApplied: (decisions, answer) => {
      const path = latest.current.reviewing;
      if (path) changeDocument(path, { decisions, total: countTotal(answer.counts) });
    },
  });

  usePreparedEngine(host, state.language, state.documents.length > 0);
  useRedactionProgress(host, (progress) => {
    if (latest.current.running) update({ progress });
  });

  // Whether the user picked the set's language: the documents' own then no longer preselects it.
  const picked = useRef(false);

  const open = (listing: DocumentListing, language: string) => {
    update({
      ...initialState,
      documents: listing.documents.map(waitingDocument),
      skipped: listing.skipped,
      language,
      samePlaceholders: latest.current.samePlaceholders,
    });
    picked.current = false;
    const documents = latest.current.documents;
    callApp(host, texts.noHost, (app) => app.DetectSetLanguage(JSON.stringify(listing.documents))).then(
      (detected) => {
        // A set opened since has its own answer coming.
        if (latest.current.documents !== documents) return;
        const code = setLanguage(detected);
        update(code && !picked.current ? { detected, language: code } : { detected });
      },
      () => undefined,
    );
  };

  /** Discards every copy, closes the set and hands `paths` (when any) to the empty view. */
  const leave = (paths: string[]) => {
    guard({ replacing: null, error: '' }, async () => {
      try {
        // The host takes one call at a time: a review call still running ends first.
        await review.idle();
        await callApp(host, texts.discardFailed, (app) => app.DiscardRedaction());
      } catch {
        update({ error: texts.discardFailed });
        return;
      }
      const { language, samePlaceholders } = latest.current;
      update({ ...initialState, language, samePlaceholders, busy: true });
      leaving.current(paths, language);
    });
  };

  const claim = (paths: string[]) => {
    const { documents } = latest.current;
    if (documents.length === 0) return false;
    if (guarded.current) return true;
    if (hasUnsaved(documents)) update({ replacing: paths, error: '' });
    else leave(paths);
    return true;
  };

  const run = () => {
    const { documents, language, samePlaceholders, detected, agreed } = latest.current;
    const queue = toRedact(documents).map((d) => d.path);
    if (guarded.current || queue.length === 0) return;
    if (agreed !== language && languageDisagrees(detected, language)) {
      update({ askingLanguage: true });
      return;
    }
    cancelled.current = false;
    guard({ running: true, error: '' }, async () => {
      for (const path of queue) {
        if (cancelled.current) break;
        changeDocument(path, { step: 'redacting', message: '' });
        update({ progress: null });
        try {
          const result = await callApp(host, texts.noHost, (app) => app.RedactInSet(path, language, samePlaceholders));
          changeDocument(path, { step: 'done', result, language, total: countTotal(result.counts ?? {}), decisions: noDecisions });
        } catch (reason) {
          if (cancelled.current) {
            changeDocument(path, { step: 'waiting' });
            break;
          }
          const message = failureText(reason);
          changeDocument(path, { step: isRefusal(message) ? 'refused' : 'failed', message });
        }
      }
      update({ running: false, progress: null });
    });
  };

  const cancel = () => {
    if (!latest.current.running) return;
    cancelled.current = true;
    host.app?.CancelRedaction().catch(() => undefined);
  };

  const saveAll = () => {
    if (guarded.current || !hasUnsaved(latest.current.documents)) return;
    guard({ error: '' }, async () => {
      try {
        const copies = await callApp(host, texts.noHost, (app) => app.SaveAll());
        for (const copy of copies) {
          changeDocument(copy.document, 'output' in copy ? { step: 'saved', output: copy.output, message: '' } : { message: copy.error });
        }
      } catch (reason) {
        update({ error: failureText(reason) });
      }
    });
  };

  const reveal = () => {
    callApp(host, texts.revealFailed, (app) => app.RevealDocument()).catch(() => update({ error: texts.revealFailed }));
  };

  const reset = () => {
    if (guarded.current) return;
    if (hasUnsaved(latest.current.documents)) update({ replacing: [], error: '' });
    else leave([]);
  };

  const confirmReplace = () => {
    const waiting = latest.current.replacing;
    if (guarded.current || waiting === null) return;
    leave(waiting);
  };

  /** Takes `path` out of the set, its copy, if any, dropped by the host; an emptied set closes. */
  const drop = (path: string) => {
    const document = latest.current.documents.find((d) => d.path === path);
    if (!document) return;
    if (latest.current.documents.length === 1) {
      leave([]);
      return;
    }
    guard({ removing: '', error: '' }, async () => {
      try {
        if (document.result) await callApp(host, texts.noHost, (app) => app.RemoveFromSet(path));
        update((s) => ({ documents: s.documents.filter((d) => d.path !== path) }));
      } catch (reason) {
        update({ error: failureText(reason) });
      }
    });
  };

  const remove = (path: string) => {
    if (guarded.current) return;
    const document = latest.current.documents.find((d) => d.path === path);
    if (document?.step === 'done') update({ removing: path, error: '' });
    else drop(path);
  };

  const confirmRemove = () => {
    const path = latest.current.removing;
    if (guarded.current || !path) return;
    drop(path);
  };

  const openReview = (path: string) => {
    if (guarded.current) return;
    guard({ error: '' }, () =>
      callApp(host, texts.noHost, (app) => app.OpenFromSet(path)).then(
        () => update({ reviewing: path }),
        (reason) => update({ error: failureText(reason) }),
      ),
    );
  };

  const closeReview = () => {
    if (guarded.current || !latest.current.reviewing) return;
    guard({ error: '' }, async () => {
      // What the copy holds then is what the document keeps: a refused change is not kept.
      await review.settle();
      update({ reviewing: '' });
    });
  };

  const saveReviewed = () => {
    const path = latest.current.reviewing;
    const document = latest.current.documents.find((d) => d.path === path);
    if (guarded.current || document?.step !== 'done') return;
    guard({ error: '' }, async () => {
      try {
        const saved = await saveOpenCopy(host, review, path, texts.noHost);
        if (saved) changeDocument(path, { step: 'saved', output: saved, message: '' });
      } catch (reason) {
        update({ error: failureText(reason) });
      }
    });
  };

  const confirmLanguage = () => {
    if (!latest.current.askingLanguage) return;
    update({ askingLanguage: false, agreed: latest.current.language });
    run();
  };

  return {
    ...state,
    setLanguage: (language) => {
      picked.current = true;
      update({ language });
    },
    confirmLanguage,
    cancelLanguage: () => update({ askingLanguage: false }),
    setSamePlaceholders: (samePlaceholders) => update({ samePlaceholders }),
    run,
    cancel,
    saveAll,
    reveal,
    reset,
    confirmReplace,
    cancelReplace: () => update({ replacing: null }),
    remove,
    confirmRemove,
    cancelRemove: () => update({ removing: '' }),
    review,
    openReview,
    closeReview,
    saveReviewed,
    claim,
    open,
  };
}

import { vi } from 'vitest';
import type { RedactionController } from '../src/redaction/document/use-redaction-controller';
import type { ReviewController } from '../src/redaction/review/use-review-controller';
import type { SetController, SetDocument } from '../src/redaction/set/use-set-controller';

/** Controllers for the views, every action a mock; overrides set the state a test looks at. */
export function controller(overrides: Partial<RedactionController> = {}): RedactionController {
  return {
    path: '',
    language: 'en',
    setLanguage: vi.fn(),
    detected: '',
    redactedAs: 'en',
    mismatch: null,
    busy: false,
    progress: null,
    cancelRedaction: vi.fn(),
    result: null,
    total: 0,
    error: '',
    fileError: '',
    select: vi.fn(),
    selectFolder: vi.fn(),
    accept: vi.fn(),
    run: vi.fn(),
    confirmLanguage: vi.fn(),
    cancelLanguage: vi.fn(),
    save: vi.fn(),
    reveal: vi.fn(),
    reset: vi.fn(),
    replacing: null,
    confirmReplace: vi.fn(),
    cancelReplace: vi.fn(),
    review: reviewController(),
    ...overrides,
  };
}

/** A review controller before its first answer. */
export function reviewController(overrides: Partial<ReviewController> = {}): ReviewController {
  return {
    review: null,
    decisions: { keep: [], also: [] },
    busy: false,
    error: '',
    addError: '',
    keep: vi.fn(),
    add: vi.fn(() => true),
    remove: vi.fn(),
    remember: vi.fn(),
    retry: vi.fn(),
    settle: vi.fn(async () => true),
    idle: vi.fn(async () => {}),
    ...overrides,
  };
}

/** A set controller with nothing under way; overrides set the documents and state a test looks at. */
export function setController(overrides: Partial<SetController> = {}): SetController {
  return {
    documents: [],
    skipped: [],
    language: 'en',
    setLanguage: vi.fn(),
    detected: {},
    askingLanguage: false,
    confirmLanguage: vi.fn(),
    cancelLanguage: vi.fn(),
    samePlaceholders: false,
    setSamePlaceholders: vi.fn(),
    busy: false,
    running: false,
    progress: null,
    error: '',
    run: vi.fn(),
    cancel: vi.fn(),
    saveAll: vi.fn(),
    reveal: vi.fn(),
    reset: vi.fn(),
    replacing: null,
    confirmReplace: vi.fn(),
    cancelReplace: vi.fn(),
    remove: vi.fn(),
    removing: '',
    confirmRemove: vi.fn(),
    cancelRemove: vi.fn(),
    reviewing: '',
    review: reviewController(),
    openReview: vi.fn(),
    closeReview: vi.fn(),
    saveReviewed: vi.fn(),
    claim: vi.fn(() => false),
    open: vi.fn(),
    ...overrides,
  };
}

/** A document of a set, waiting unless overridden. */
export function setDocument(path: string, overrides: Partial<SetDocument> = {}): SetDocument {
  return {
    path,
    step: 'waiting',
    result: null,
    language: '',
    total: 0,
    decisions: { keep: [], also: [] },
    output: '',
    message: '',
    ...overrides,
  };
}

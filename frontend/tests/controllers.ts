import { vi } from 'vitest';
import type { RedactionController } from '../src/redaction/use-redaction-controller';
import type { ReviewController } from '../src/redaction/use-review-controller';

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
    replacing: '',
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
    retry: vi.fn(),
    settle: vi.fn(async () => true),
    idle: vi.fn(async () => {}),
    ...overrides,
  };
}

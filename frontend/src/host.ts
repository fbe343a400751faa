/**
 * The only bridge to the desktop shell. Everything the page asks of the host goes through
 * the `Host` value built here, so views and controllers can be driven by a fake in tests.
 */

/** One setup step as the host announces it on "setup:progress". */
export interface Progress {
  stage: string;
  percent: number;
  /** Bytes of the step's download received so far; absent when the step downloads nothing. */
  received?: number;
  /** The download's full size in bytes, when known. */
  total?: number;
}

/** The host's readiness answer. */
export interface Status {
  ready: boolean;
  dataDirectory: string;
  /** Why an installation that setup finished is no longer usable; absent otherwise. */
  problem?: string;
}

/** An installed language pipeline and the licence its package states; empty when none. */
export interface PipelineLicence {
  language: string;
  package: string;
  version: string;
  licence: string;
}

/** What the About view shows; a path is empty when the host found no such file. */
export interface About {
  version: string;
  dataDirectory: string;
  licences: string;
  userGuide: string;
  /** The language pipelines installed, in the order of the languages. */
  pipelines: PipelineLicence[];
}

/** The window's language: the one in use, the desktop's, and the user's choice ("" for none). */
export interface LanguageSetting {
  language: string;
  desktop: string;
  chosen: string;
}

/** A redaction answer; `output` stays empty until the page stores the saved path in it. */
export interface RedactionResult {
  output: string;
  counts?: Record<string, number> | null;
  warnings: string[];
  error?: string;
}

/** One occurrence of a reviewed value in the document's own line, as the document writes it. */
export interface ReviewContext {
  before: string;
  /** The characters the copy replaces, or keeps when the value is kept. */
  text: string;
  after: string;
}

/** A distinct value of the run, as the user's decisions left it. */
export interface ReviewValue {
  /** As written at its first occurrence in the document. */
  value: string;
  kind: string;
  /** The placeholder that replaces it; empty when it is kept. */
  placeholder: string;
  /** Its number of occurrences. */
  count: number;
  kept: boolean;
  /** The user asked for it to be redacted; the run did not find it. */
  added: boolean;
  /** The standing lists kept or added it, not this document's own decisions. */
  listed: boolean;
  /** One per occurrence, in document order. */
  contexts: ReviewContext[];
}

/**
 * A stretch of the copy's text, exactly as the copy writes it, markup included: a placeholder
 * (kind set), a kept value (kind and kept set), or plain text.
 */
export interface PreviewPiece {
  text: string;
  kind?: string;
  kept?: boolean;
}

/** A redaction as the user reviews it: what was replaced, and the copy's text. */
export interface Review {
  /** File name of the original. */
  document: string;
  /** Code of the language it was redacted as. */
  language: string;
  /** Replacements per kind, after the decisions. */
  counts: Record<string, number>;
  /** In order of first occurrence. */
  values: ReviewValue[];
  /** One list of pieces per text unit, in document order. */
  preview: PreviewPiece[][];
  /** What the decisions changed from the run's own redaction. */
  changes: { kept: number; added: number };
  warnings: string[];
}

/** A value the user asks to be redacted, with its kind. */
export interface AddedValue {
  value: string;
  kind: string;
}

/** The user's whole set of decisions about a run: values kept as written, values added. */
export interface Decisions {
  keep: string[];
  also: AddedValue[];
}

/**
 * A document looked at when it is chosen: the code of the language it looks written in, and
 * the sentence a redaction would refuse it with; each empty when not known.
 */
export interface DocumentCheck {
  language: string;
  problem: string;
}

/** A file of a dropped or chosen folder that is not redacted, and why. */
export interface SkippedFile {
  path: string;
  reason: string;
}

/** The documents found in dropped or chosen paths, folders opened. */
export interface DocumentListing {
  documents: string[];
  skipped: SkippedFile[];
}

/** One copy of a set as "Save all" left it: saved to `output`, or not saved for `error`. */
export type SavedCopy = { document: string; output: string } | { document: string; error: string };

/** A "redact:progress" event: texts done out of the total. */
export interface RedactionProgress {
  done: number;
  total: number;
  percent: number;
}

/** The standing lists: values always to redact (VALUE or VALUE=KIND a line) and never to redact. */
export type ValueListName = 'always' | 'never';
export type ValueLists = Record<ValueListName, string>;

/** The methods of the bound application object. */
export interface HostApp {
  Status(): Promise<Status>;
  Setup(): Promise<void>;
  CancelSetup(): Promise<void>;
  /** The documents chosen in the open dialog; empty when it is cancelled. */
  SelectDocuments(): Promise<string[]>;
  /** The folder chosen; empty when the dialog is cancelled. */
  SelectFolder(): Promise<string>;
  /** The supported documents in `paths` (the JSON text of a list), folders opened, and the rest skipped. */
  ListDocuments(paths: string): Promise<DocumentListing>;
  SelectOutput(documentPath: string): Promise<string>;
  /** The code of the language the document confidently looks written in; empty when none. */
  /** The language the document looks written in, and why a redaction would refuse it. */
  CheckDocument(documentPath: string): Promise<DocumentCheck>;
  /** How many of a set's first documents look written in each language, by code. */
  DetectSetLanguage(documentPaths: string): Promise<Record<string, number>>;
  Redact(documentPath: string, language: string): Promise<RedactionResult>;
  /**
   * Redacts one document of a set into its own copy; the set's other copies stay. With
   * `samePlaceholders`, a value gets the same placeholder in every document of the set.
   */
  RedactInSet(documentPath: string, language: string, samePlaceholders: boolean): Promise<RedactionResult>;
  /** Makes that document's copy the one the review and the one-copy save work on. */
  OpenFromSet(documentPath: string): Promise<void>;
  /** Takes a document out of the set; its copy, saved or not, goes with it. */
  RemoveFromSet(documentPath: string): Promise<void>;
  /**
   * Rewrites the run's copy with `decisions` (empty: as the run redacted it; otherwise a whole
   * `Decisions` set as JSON) and answers its review.
   */
  ReviewRedaction(decisions: string): Promise<Review>;
  /** The standing lists' texts, one value a line; every redaction and review applies them. */
  ValueLists(): Promise<ValueLists>;
  /** Replaces one standing list; rejects with the sentence that names a line it cannot take. */
  SetValueList(list: ValueListName, text: string): Promise<void>;
  /** Starts the engine of a language ahead of a redaction; nothing needs to wait for it. */
  PrepareEngine(language: string): Promise<void>;
  /** Stops the running redaction, which then fails with the cancel sentence. */
  CancelRedaction(): Promise<void>;
  SaveRedactedFile(destination: string): Promise<string>;
  /** Asks for a folder once and saves every pending copy there; empty when the dialog is cancelled. */
  SaveAll(): Promise<SavedCopy[]>;
  /** Drops every pending copy, of one document or a whole set. */
  DiscardRedaction(): Promise<void>;
  RevealDocument(): Promise<void>;
  About(): Promise<About>;
  OpenUserGuide(): Promise<void>;
  InterfaceLanguage(): Promise<LanguageSetting>;
  /** Keeps `code` as the window's language; "" follows the desktop's again. */
  SetInterfaceLanguage(code: string): Promise<LanguageSetting>;
}

export type FileDropHandler = (x: number, y: number, paths: string[]) => void;

/** The shell's page runtime: events and file drops. */
export interface HostRuntime {
  EventsOn(name: string, callback: (...data: unknown[]) => void): () => void;
  OnFileDrop(callback: FileDropHandler, useDropTarget: boolean): void;
  OnFileDropOff(): void;
}

/** What the page found of the shell; either part is absent outside the desktop app. */
export interface Host {
  app?: HostApp;
  runtime?: HostRuntime;
}

declare global {
  interface Window {
    deza?: { App?: HostApp; runtime?: HostRuntime };
  }
}

export function connectHost(): Host {
  const deza = window.deza;
  return { app: deza?.App, runtime: deza?.runtime };
}

/** Runs `call` against the bound object, or fails with `missing` when the page has none. */
export async function callApp<T>(
  host: Host,
  missing: string,
  call: (app: HostApp) => Promise<T>,
): Promise<T> {
  if (!host.app) throw new Error(missing);
  return call(host.app);
}

/** The sentence a failed call carries; the host rejects with an `Error` holding it. */
export function failureText(reason: unknown): string {
  return reason instanceof Error ? reason.message : String(reason);
}

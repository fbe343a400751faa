import { useRef } from 'react';
import type { Host } from '../host';
import { useRedactionController, type RedactionController } from './document/use-redaction-controller';
import { hasUnsaved } from './set/sets';
import { useSetController, type SetController } from './set/use-set-controller';
import { useSaveBeforeClosing } from './use-save-before-closing';

/** The working area's two flows: one document, and a set of several. */
export interface DocumentsController {
  single: RedactionController;
  set: SetController;
}

/**
 * Wires the flows together: the one-document flow receives every drop and choice and hands
 * several documents, or a folder, to the set; a set hands a drop back once its copies are gone.
 * The window's close question saves through whichever flow is in view.
 */
export function useDocumentsController(host: Host, interfaceLanguage?: string): DocumentsController {
  // The set is built first, so it reaches the one-document flow of the latest render through this.
  const handBack = useRef<(paths: string[], language: string) => void>(() => undefined);
  const set = useSetController(host, { onLeave: (paths, language) => handBack.current(paths, language) });
  const single = useRedactionController(host, { sets: set, interfaceLanguage });
  handBack.current = (paths, language) => {
    single.setLanguage(language);
    if (paths.length > 0) single.accept(paths);
  };
  const inSet = set.documents.length > 0;
  useSaveBeforeClosing(
    host,
    inSet
      ? { unsaved: hasUnsaved(set.documents), busy: set.busy, save: set.saveAll }
      : { unsaved: Boolean(single.result && !single.result.output), busy: single.busy, save: single.save },
  );
  return { single, set };
}

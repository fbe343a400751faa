import { useRef, useState } from 'react';
import { callApp, failureText, type Host, type ValueListName, type ValueLists } from '../host';
import type { TextKey } from '../i18n/en';

const noHostText: TextKey = 'Open the desktop app to edit the lists.';
const empty: ValueLists = { always: '', never: '' };

export interface ListsController {
  /** The lists view is shown. */
  opened: boolean;
  /** The texts as the user edits them. */
  drafts: ValueLists;
  /** The texts as the data folder keeps them; a draft that differs is unsaved. */
  saved: ValueLists;
  /** The list being saved, if any. */
  saving: ValueListName | null;
  error: string;
  open: () => void;
  close: () => void;
  edit: (list: ValueListName, text: string) => void;
  /** Keeps the draft as the list; the draft then reads as the host kept it. */
  save: (list: ValueListName) => void;
}

interface ListsState {
  opened: boolean;
  drafts: ValueLists;
  saved: ValueLists;
  saving: ValueListName | null;
  error: string;
}

/** The view of the standing lists, read from the host each time it opens. */
export function useListsController(host: Host): ListsController {
  const [state, setState] = useState<ListsState>({
    opened: false,
    drafts: empty,
    saved: empty,
    saving: null,
    error: '',
  });
  const update = (change: Partial<ListsState>) => setState((s) => ({ ...s, ...change }));
  // Counts openings, so an answer for a view since closed and opened again is dropped.
  const opening = useRef(0);

  const open = () => {
    const mine = ++opening.current;
    update({ opened: true, error: '', drafts: empty, saved: empty });
    callApp(host, noHostText, (app) => app.ValueLists()).then(
      (lists) => mine === opening.current && update({ drafts: lists, saved: lists }),
      (reason) => mine === opening.current && update({ error: failureText(reason) }),
    );
  };

  const save = (list: ValueListName) => {
    const text = state.drafts[list];
    const mine = opening.current;
    update({ saving: list, error: '' });
    callApp(host, noHostText, async (app) => {
      await app.SetValueList(list, text);
      return app.ValueLists();
    }).then(
      (lists) =>
        mine === opening.current &&
        setState((s) => ({ ...s, saving: null, saved: lists, drafts: { ...s.drafts, [list]: lists[list] } })),
      (reason) => mine === opening.current && update({ saving: null, error: failureText(reason) }),
    );
  };

  return {
    ...state,
    open,
    close: () => update({ opened: false }),
    edit: (list, text) => setState((s) => ({ ...s, drafts: { ...s.drafts, [list]: text } })),
    save,
  };
}

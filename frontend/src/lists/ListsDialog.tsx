import { Anchor, FileButton, Group, Modal, Stack, Text, Textarea } from '@mantine/core';
import { AppButton } from '../components/AppButton';
import { ErrorText } from '../components/ErrorText';
import type { ValueListName } from '../host';
import type { TextKey } from '../i18n/en';
import { useTranslator } from '../i18n/translator-context';
import { exportName, fileText } from './lists';
import type { ListsController } from './use-lists-controller';

const sections: { list: ValueListName; label: TextKey; hint: TextKey; save: TextKey; exported: TextKey }[] = [
  {
    list: 'always',
    label: 'Always redact',
    hint: 'One word or phrase a line, redacted in every document; add =LOCATION, =ORG or another kind after it (a person when left out).',
    save: 'Save always redact',
    exported: 'Export always redact',
  },
  {
    list: 'never',
    label: 'Never redact',
    hint: 'One value a line, left as written in every document.',
    save: 'Save never redact',
    exported: 'Export never redact',
  },
];

export type ListsDialogProps = Omit<ListsController, 'open'>;

/** The standing lists as plain text, to edit, import from a file and export to one. */
export function ListsDialog({ opened, drafts, saved, saving, error, close, edit, save }: ListsDialogProps) {
  const t = useTranslator();
  return (
    <Modal
      opened={opened}
      onClose={close}
      title={t.text('Lists that apply to every document')}
      centered
      size="lg"
      closeButtonProps={{ 'aria-label': t.text('Close') }}
    >
      <Stack gap="lg">
        {sections.map(({ list, label, hint, save: saveLabel, exported }) => (
          <Stack key={list} gap="xs">
            <Textarea
              label={t.text(label)}
              description={t.text(hint)}
              value={drafts[list]}
              onChange={(event) => edit(list, event.currentTarget.value)}
              autosize
              minRows={3}
              maxRows={10}
              spellCheck={false}
            />
            <Group gap="xs">
              <AppButton
                size="xs"
                onClick={() => save(list)}
                loading={saving === list}
                disabled={saving !== null || drafts[list] === saved[list]}
              >
                {t.text(saveLabel)}
              </AppButton>
              <FileButton
                accept=".txt,text/plain"
                onChange={(file) => file && void fileText(file).then((text) => edit(list, text))}
              >
                {(props) => (
                  <AppButton {...props} size="xs" variant="default" disabled={saving !== null}>
                    {t.text('Import…')}
                  </AppButton>
                )}
              </FileButton>
              <Anchor
                size="xs"
                download={exportName(list)}
                href={`data:text/plain;charset=utf-8,${encodeURIComponent(saved[list])}`}
              >
                {t.text(exported)}
              </Anchor>
            </Group>
          </Stack>
        ))}
        <Text size="xs" c="dimmed">
          {t.text("A document's own review still decides for it. The lists are kept in the data folder, readable by you alone.")}
        </Text>
        <ErrorText message={error} />
      </Stack>
    </Modal>
  );
}

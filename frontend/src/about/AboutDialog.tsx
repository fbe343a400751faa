import { Anchor, List, Modal, NativeSelect, Stack, Text, Title } from '@mantine/core';
import { ErrorText } from '../components/ErrorText';
import { interfaceLanguages } from '../i18n/languages';
import { useTranslator } from '../i18n/translator-context';
import type { InterfaceLanguageController } from '../i18n/use-interface-language';
import type { AboutController } from './use-about-controller';

/** The licences of what the program carries, in brief; the copyright file holds them whole. */
const licences = [
  'Deza Redact: all rights reserved by its developers.',
  'React, Mantine, Tabler Icons, JSON for Modern C++ and the smaller libraries built in: MIT licence.',
  'The IBM Plex Sans font: SIL Open Font License 1.1.',
  'The Python runtime, the engine’s packages and the language pipelines are downloaded by setup, each under its own licence.',
] as const;

export type AboutDialogProps = Omit<AboutController, 'open'> & {
  language: Omit<InterfaceLanguageController, 'translator'>;
};

export function AboutDialog({ opened, about, error, close, openGuide, language }: AboutDialogProps) {
  const t = useTranslator();
  const desktop = interfaceLanguages.find((known) => known.code === language.setting?.desktop);
  return (
    <Modal
      opened={opened}
      onClose={close}
      title={t.text('About Deza Redact')}
      centered
      closeButtonProps={{ 'aria-label': t.text('Close') }}
    >
      <Stack gap="md">
        <Text size="sm">{about ? t.text('Version {version}', { version: about.version }) : t.text('Version unknown')}</Text>
        {language.setting && (
          <Stack gap={4}>
            <NativeSelect
              label={t.text('Language')}
              value={language.setting.chosen}
              onChange={(event) => language.choose(event.currentTarget.value)}
              data={[
                {
                  value: '',
                  label: desktop ? t.text('The desktop’s ({language})', { language: desktop.name }) : t.text('The desktop’s'),
                },
                ...interfaceLanguages.map(({ code, name }) => ({ value: code, label: name })),
              ]}
            />
            <ErrorText message={language.error} />
          </Stack>
        )}
        <Stack gap={4}>
          <Title order={2} size="h6">
            {t.text('Data folder')}
          </Title>
          <Text size="sm" className="file-path">
            {about?.dataDirectory || t.text('Not available')}
          </Text>
          <Text size="xs" c="dimmed">
            {t.text('Holds the private Python runtime and the language pipelines that setup installed.')}
          </Text>
        </Stack>
        <Stack gap={4}>
          <Title order={2} size="h6">
            {t.text('Licences')}
          </Title>
          <List size="sm" spacing={4}>
            {licences.map((line) => (
              <List.Item key={line}>{t.text(line)}</List.Item>
            ))}
          </List>
          <Text size="xs" c="dimmed" className="file-path">
            {about?.licences
              ? t.text('The full texts are in {path}.', { path: about.licences })
              : t.text('The licence file was not found.')}
          </Text>
        </Stack>
        <Anchor component="button" type="button" size="sm" onClick={openGuide} ta="left">
          {t.text('User guide')}
        </Anchor>
        <ErrorText message={error} />
      </Stack>
    </Modal>
  );
}

import { Anchor, List, Modal, NativeSelect, Stack, Text, Title } from '@mantine/core';
import { ErrorText } from '../components/ErrorText';
import { interfaceLanguages } from '../i18n/languages';
import { useTranslator } from '../i18n/translator-context';
import type { Translator } from '../i18n/translator';
import type { InterfaceLanguageController } from '../i18n/use-interface-language';
import { documentLanguages } from '../redaction/documents';
import { en } from '../i18n/en';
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
        <Stack gap={4}>
          <Title order={2} size="h6">
            {t.text('Language pipelines')}
          </Title>
          {about && about.pipelines.length > 0 ? (
            <List size="sm" spacing={4}>
              {about.pipelines.map((pipeline) => (
                <List.Item key={pipeline.package}>
                  {t.text('{language}: {package} {version}, {licence}', {
                    language: pipelineLanguage(t, pipeline.language),
                    package: pipeline.package,
                    version: pipeline.version,
                    licence: pipeline.licence || t.text('licence not stated by its package'),
                  })}
                </List.Item>
              ))}
            </List>
          ) : (
            <Text size="sm">{t.text('None is installed yet.')}</Text>
          )}
          <Text size="xs" c="dimmed">
            {t.text('Their licences differ: check that yours allows your use, commercial use in particular.')}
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

/** The host names a pipeline's language in English; the window names it its own way. */
function pipelineLanguage(t: Translator, english: string): string {
  const code = documentLanguages.find((language) => en.languages[language].label === english);
  return code ? t.languageName(code) : english;
}

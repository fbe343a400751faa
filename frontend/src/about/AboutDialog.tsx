import { Anchor, List, Modal, Stack, Text, Title } from '@mantine/core';
import { ErrorText } from '../components/ErrorText';
import type { AboutController } from './use-about-controller';

/** The licences of what the program carries, in brief; the copyright file holds them whole. */
const licences = [
  'Deza Redact: all rights reserved by its developers.',
  'React, Mantine, Tabler Icons, JSON for Modern C++ and the smaller libraries built in: MIT licence.',
  'The IBM Plex Sans font: SIL Open Font License 1.1.',
  'The Python runtime and the engine’s packages are downloaded by setup, each under its own licence.',
];

export type AboutDialogProps = Omit<AboutController, 'open'>;

export function AboutDialog({ opened, about, error, close, openGuide }: AboutDialogProps) {
  return (
    <Modal opened={opened} onClose={close} title="About Deza Redact" centered closeButtonProps={{ 'aria-label': 'Close' }}>
      <Stack gap="md">
        <Text size="sm">{about ? `Version ${about.version}` : 'Version unknown'}</Text>
        <Stack gap={4}>
          <Title order={2} size="h6">
            Data folder
          </Title>
          <Text size="sm" className="file-path">
            {about?.dataDirectory || 'Not available'}
          </Text>
          <Text size="xs" c="dimmed">
            Holds the private Python runtime and the language pipelines that setup installed.
          </Text>
        </Stack>
        <Stack gap={4}>
          <Title order={2} size="h6">
            Licences
          </Title>
          <List size="sm" spacing={4}>
            {licences.map((line) => (
              <List.Item key={line}>{line}</List.Item>
            ))}
          </List>
          <Text size="xs" c="dimmed" className="file-path">
            {about?.licences ? `The full texts are in ${about.licences}.` : 'The licence file was not found.'}
          </Text>
        </Stack>
        <Stack gap={4}>
          <Title order={2} size="h6">
            Language pipelines
          </Title>
          {about && about.pipelines.length > 0 ? (
            <List size="sm" spacing={4}>
              {about.pipelines.map((pipeline) => (
                <List.Item key={pipeline.package}>
                  {`${pipeline.language}: ${pipeline.package} ${pipeline.version}, ${pipeline.licence || 'licence not stated by its package'}`}
                </List.Item>
              ))}
            </List>
          ) : (
            <Text size="sm">None is installed yet.</Text>
          )}
          <Text size="xs" c="dimmed">
            Their licences differ: check that yours allows your use, commercial use in particular.
          </Text>
        </Stack>
        <Anchor component="button" type="button" size="sm" onClick={openGuide} ta="left">
          User guide
        </Anchor>
        <ErrorText message={error} />
      </Stack>
    </Modal>
  );
}

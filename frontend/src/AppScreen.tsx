import { Box, Container, Group, Stack, Text, Title, VisuallyHidden } from '@mantine/core';
import { useState } from 'react';
import { AboutDialog } from './about/AboutDialog';
import { useAboutController } from './about/use-about-controller';
import { AppButton } from './components/AppButton';
import { ConfirmDialog } from './components/ConfirmDialog';
import { ErrorText } from './components/ErrorText';
import { ShieldCheckIcon } from './components/icons';
import { useDelayedFlag } from './components/use-delayed-flag';
import type { Host } from './host';
import { TranslatorContext } from './i18n/translator-context';
import { useInterfaceLanguage } from './i18n/use-interface-language';
import { RedactionArea } from './redaction/document/RedactionArea';
import { SetArea } from './redaction/set/SetArea';
import { useDocumentsController } from './redaction/use-documents-controller';
import { SetupPanel } from './setup/SetupPanel';
import { useSetupController } from './setup/use-setup-controller';
import { ListsDialog } from './lists/ListsDialog';
import { useListsController } from './lists/use-lists-controller';
import { useShortcuts } from './shortcuts/shortcuts';

/**
 * The root screen. Both controllers live here for the page's whole life, so a repair that
 * swaps the redaction view for the setup view brings the same document state back.
 */
export function AppScreen({ host }: { host: Host }) {
  const { translator: t, ...language } = useInterfaceLanguage(host);
  const setup = useSetupController(host);
  const { single: redaction, set } = useDocumentsController(host, t.language);
  const setOpen = set.documents.length > 0;
  const about = useAboutController(host);
  const lists = useListsController(host);
  // The start-up check usually answers at once: show its state only when it does not.
  const [confirmingRepair, setConfirmingRepair] = useState(false);
  const checkingShown = useDelayedFlag(setup.checking, 300);
  const quietStart = setup.checking && !checkingShown;
  useShortcuts((shortcut) => {
    if (!setup.ready) return;
    // Each command does what its button would, and nothing where that button is not shown.
    if (setOpen) {
      if (shortcut === 'save') (set.reviewing ? set.saveReviewed : set.saveAll)();
      return;
    }
    if (shortcut === 'open' && !redaction.result) redaction.select();
    if (shortcut === 'save' && redaction.result && !redaction.result.output) redaction.save();
  });

  return (
    <TranslatorContext.Provider value={t}>
    <Box className="app-shell">
      {/* A review takes the window's width for its list and the copy beside it. */}
      <Container component="main" size={redaction.result || set.reviewing ? 1280 : 560} w="100%" py="xl">
        <Stack gap="xl">
          {quietStart ? null : setup.ready ? (
            <Box p={{ base: 'md', sm: 'xl' }}>
              {/* Screen readers navigate by the page's top heading; the view itself has none. */}
              <VisuallyHidden component="h1">Deza Redact</VisuallyHidden>
              {setOpen ? <SetArea controller={set} /> : <RedactionArea controller={redaction} />}
            </Box>
          ) : (
            <>
              <Title order={1} size="h3" ta="center">
                {setup.problem ? t.text('Repair Deza Redact') : t.text('Set up Deza Redact')}
              </Title>
              <SetupPanel
                checking={setup.checking}
                busy={setup.busy}
                error={setup.error}
                notice={setup.notice}
                problem={setup.problem}
                progress={setup.progress}
                run={setup.run}
                cancel={setup.cancel}
              />
            </>
          )}
          <Group gap="xs" justify="center">
            <ShieldCheckIcon size={14} style={{ color: 'var(--mantine-color-text)' }} />
            <Text size="xs" c="dimmed">
              {t.text('Your documents stay on your device.')}
            </Text>
          </Group>
          <Group gap="xs" justify="center">
            {setup.ready && (
              <AppButton
                variant="subtle"
                size="xs"
                onClick={() => setConfirmingRepair(true)}
                disabled={redaction.busy || set.busy}
              >
                {t.text('Repair setup')}
              </AppButton>
            )}
            {setup.ready && (
              <AppButton variant="subtle" size="xs" onClick={lists.open}>
                {t.text('Always and never redact')}
              </AppButton>
            )}
            <AppButton variant="subtle" size="xs" onClick={about.open}>
              {t.text('About')}
            </AppButton>
          </Group>
          {setup.ready && setup.notice && (
            <Text size="xs" ta="center" aria-live="polite">
              {t.text('Repair cancelled. The installation is as it was.')}
            </Text>
          )}
          {/* In English like the host's sentences, so that the catalogue translates it with its reason. */}
          {setup.ready && (
            <ErrorText message={setup.error && `The repair did not finish, and the installation is as it was. ${setup.error}`} />
          )}
          <AboutDialog {...about} language={language} />
          <ListsDialog {...lists} />
          <ConfirmDialog
            question={confirmingRepair ? t.text('Repair the installation?') : ''}
            detail={t.text(
              "This downloads the engine's packages and the five language pipelines again, about 300 MB, and needs an internet connection.",
            )}
            confirmLabel={t.text('Repair')}
            onConfirm={() => {
              setConfirmingRepair(false);
              setup.run();
            }}
            onCancel={() => setConfirmingRepair(false)}
          />
        </Stack>
      </Container>
    </Box>
    </TranslatorContext.Provider>
  );
}

import { Group, Loader, Progress, Stack, Text, VisuallyHidden } from '@mantine/core';
import { AppButton } from '../../components/AppButton';
import { AlertCircleIcon, CircleCheckIcon, ClockIcon, SaveIcon } from '../../components/icons';
import type { RedactionProgress } from '../../host';
import { useTranslator } from '../../i18n/translator-context';
import { baseName, redactedHeading } from '../documents';
import type { SetDocument } from './use-set-controller';

export interface SetDocumentListProps {
  documents: SetDocument[];
  /** How far the document being redacted is; null before its first report. */
  progress: RedactionProgress | null;
  busy: boolean;
  onReview: (path: string) => void;
  onRemove: (path: string) => void;
}

/** The documents of a set, each with where it stands and, once redacted, a way into its review. */
export function SetDocumentList({ documents, progress, busy, onReview, onRemove }: SetDocumentListProps) {
  const t = useTranslator();
  return (
    <ul className="set-documents" aria-label={t.text('Documents')}>
      {documents.map((document) => {
        const name = baseName(document.path);
        return (
          <li key={document.path} className="set-document" data-step={document.step} data-path={document.path}>
            <Group gap="sm" wrap="nowrap" align="flex-start">
              <StepIcon step={document.step} />
              <Stack gap={2} miw={0} style={{ flex: 1 }}>
                <Text size="sm" fw={600} className="file-name" title={document.path}>
                  {name}
                </Text>
                <Text size="xs" c="dimmed" className="file-path">
                  {document.path}
                </Text>
                <StepLine document={document} name={name} progress={progress} />
              </Stack>
              {document.step === 'done' && (
                <AppButton variant="default" size="xs" onClick={() => onReview(document.path)} disabled={busy}>
                  {t.text('Review')}<VisuallyHidden>{` ${name}`}</VisuallyHidden>
                </AppButton>
              )}
              <AppButton variant="subtle" size="xs" onClick={() => onRemove(document.path)} disabled={busy}>
                {t.text('Remove')}
                <VisuallyHidden>{` ${t.text('{name} from the set', { name })}`}</VisuallyHidden>
              </AppButton>
            </Group>
          </li>
        );
      })}
    </ul>
  );
}

function StepIcon({ step }: { step: SetDocument['step'] }) {
  const icon = {
    waiting: <ClockIcon size={18} />,
    redacting: <Loader size={16} color="accent" />,
    done: <CircleCheckIcon size={18} />,
    saved: <SaveIcon size={18} />,
    failed: <AlertCircleIcon size={18} />,
    refused: <AlertCircleIcon size={18} />,
  }[step];
  return (
    <span className="set-step-icon" data-step={step}>
      {icon}
    </span>
  );
}

function StepLine({ document, name, progress }: { document: SetDocument; name: string; progress: RedactionProgress | null }) {
  const t = useTranslator();
  switch (document.step) {
    case 'waiting':
      return <Text size="sm">{t.text('Waiting')}</Text>;
    case 'redacting':
      return (
        <Stack gap={4}>
          <Text size="sm">{progress ? t.text('Redacting… {percent}', { percent: t.percent(progress.percent) }) : t.text('Redacting…')}</Text>
          {progress && (
            <Progress value={progress.percent} color="accent" size="sm" aria-label={t.text('Redacting {name}', { name })} />
          )}
        </Stack>
      );
    case 'done':
      return (
        <>
          <Text size="sm">{redactedHeading(t, document.total)}</Text>
          {document.message && (
            <Text size="sm" c="error">
              {t.sentence(document.message)}
            </Text>
          )}
        </>
      );
    case 'saved':
      return (
        <Text size="sm" className="file-name" title={document.output}>
          {t.text('Saved to {name}', { name: baseName(document.output) })}
        </Text>
      );
    case 'failed':
    case 'refused':
      return (
        <Text size="sm" c="error">
          {t.sentence(document.message)}
        </Text>
      );
  }
}

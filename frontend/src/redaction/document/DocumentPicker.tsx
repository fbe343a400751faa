import { Box, Group, Stack, Text } from '@mantine/core';
import { AppButton } from '../../components/AppButton';
import { ErrorText } from '../../components/ErrorText';
import { FileTextIcon, UploadIcon } from '../../components/icons';
import { useTranslator } from '../../i18n/translator-context';
import { baseName } from '../documents';
import { DropZoneCard } from './DropZoneCard';

const fileErrorId = 'document-file-error';

export interface DocumentPickerProps {
  path: string;
  busy: boolean;
  onSelect: () => void;
  onSelectFolder: () => void;
  error: string;
}

export function DocumentPicker({ path, busy, onSelect, onSelectFolder, error }: DocumentPickerProps) {
  const t = useTranslator();
  const describedBy = error ? fileErrorId : undefined;
  return (
    <Stack gap="sm">
      <DropZoneCard
        className="document-dropzone"
        title={path ? baseName(path) : t.text('Drop your document here')}
        description={path ? t.text('Ready to redact') : t.text('DOCX, PDF, Markdown, TXT, SRT, or VTT')}
        icon={path ? <FileTextIcon size={30} /> : <UploadIcon size={30} />}
        onClick={onSelect}
        tabIndex={-1}
        aria-disabled={busy}
        data-disabled={busy || undefined}
        aria-invalid={Boolean(error)}
        aria-describedby={describedBy}
        data-error={error ? true : undefined}
      />
      {error && (
        <Box id={fileErrorId}>
          <ErrorText message={error} />
        </Box>
      )}
      <Group justify="space-between" align="center" wrap="wrap">
        <Text size="xs" c="dimmed">
          {t.text('Several files or a folder')}
        </Text>
        <Group gap="xs" justify="flex-end">
          <AppButton
            variant="subtle"
            size="sm"
            onClick={onSelect}
            disabled={busy}
            aria-describedby={describedBy}
          >
            {path ? t.text('Choose another file') : t.text('Select file')}
          </AppButton>
          <AppButton
            variant="subtle"
            size="sm"
            onClick={onSelectFolder}
            disabled={busy}
            aria-describedby={describedBy}
          >
            {t.text('Choose a folder')}
          </AppButton>
        </Group>
      </Group>
      {path && (
        <Box p="sm">
          <Text size="xs" className="file-path">
            {path}
          </Text>
        </Box>
      )}
    </Stack>
  );
}

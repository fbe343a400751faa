import { Box, Text } from '@mantine/core';
import { useState } from 'react';
import { AppButton } from '../../components/AppButton';
import { ChevronDownIcon } from '../../components/icons';
import type { SkippedFile } from '../../host';
import { useTranslator } from '../../i18n/translator-context';

/** The files left out of a set, folded away behind their number; each opens to its path and reason. */
export function SkippedFiles({ skipped }: { skipped: SkippedFile[] }) {
  const t = useTranslator();
  const [open, setOpen] = useState(false);
  if (skipped.length === 0) return null;
  return (
    <Box>
      <AppButton
        variant="subtle"
        size="xs"
        aria-expanded={open}
        rightSection={<ChevronDownIcon size={14} style={{ transform: open ? 'rotate(180deg)' : undefined }} />}
        onClick={() => setOpen(!open)}
      >
        {t.plural('{count} files skipped', skipped.length)}
      </AppButton>
      {open && (
        <ul className="set-skipped" aria-label={t.text('Skipped files')}>
          {skipped.map(({ path, reason }) => (
            <li key={path}>
              <Text size="xs" className="file-path">
                {path}
              </Text>
              <Text size="xs" c="dimmed">
                {t.sentence(reason)}
              </Text>
            </li>
          ))}
        </ul>
      )}
    </Box>
  );
}

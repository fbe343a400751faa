import { Group, Radio } from '@mantine/core';
import { useTranslator } from '../i18n/translator-context';
import { documentLanguages } from './documents';

export interface LanguageChoiceProps {
  description: string;
  /** The chosen language's code. */
  value: string;
  disabled: boolean;
  onChange: (code: string) => void;
}

/** The language a redaction is run in, one radio per language. */
export function LanguageChoice({ description, value, disabled, onChange }: LanguageChoiceProps) {
  const t = useTranslator();
  return (
    <Radio.Group label={t.text('Document language')} description={description} name="document-language" value={value} onChange={onChange}>
      {/* One row where the window is wide enough, so the redact button stays in view. */}
      <Group gap="md" mt="md">
        {documentLanguages.map((code) => (
          <Radio key={code} value={code} label={t.languageName(code)} color="accent" disabled={disabled} />
        ))}
      </Group>
    </Radio.Group>
  );
}

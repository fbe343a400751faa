import { Group, Radio } from '@mantine/core';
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
  return (
    <Radio.Group label="Document language" description={description} name="document-language" value={value} onChange={onChange}>
      {/* One row where the window is wide enough, so the redact button stays in view. */}
      <Group gap="md" mt="md">
        {documentLanguages.map(({ code, label }) => (
          <Radio key={code} value={code} label={label} color="accent" disabled={disabled} />
        ))}
      </Group>
    </Radio.Group>
  );
}

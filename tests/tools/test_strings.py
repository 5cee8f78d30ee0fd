"""The string compiler's checks, and the completeness of the driver's translations."""

import re
from pathlib import Path

import pytest
from tools.hii_strings import ENGLISH, LANGUAGE_ORDER, StringError, read_folder

DRIVER_STRINGS = Path(__file__).resolve().parents[2] / "data/strings"
# Names of products and of buses, which are the same everywhere.
NAMES = re.compile(r"Qiro Setup|Copyright|Qiro|Breeze Control|Optimal|Profile|VyxFlash|Fibre Channel|InfiniBand|Mac|Ver")


@pytest.mark.parametrize("translation", ["%s sur %d", "%d", "%d sur %s %%"])
def test_a_translation_with_other_conversions_stops_the_build(tmp_path, translation):
    (tmp_path / "en-US.txt").write_text('STR_COUNT "%d of %s"\n')
    (tmp_path / "fr-FR.txt").write_text(f'STR_COUNT "{translation}"\n')
    with pytest.raises(StringError, match="fr-FR.txt:1: the format conversions"):
        read_folder(tmp_path)


@pytest.mark.parametrize("language", LANGUAGE_ORDER[1:])
def test_every_string_with_words_is_translated(language):
    texts = read_folder(DRIVER_STRINGS).texts
    untranslated = [text for string_id, text in texts[ENGLISH].items() if string_id not in texts[language]]
    assert [text for text in untranslated if re.search("[a-z]{3}", NAMES.sub("", text))] == []


def test_each_language_is_named_in_every_language_under_one_id(tmp_path):
    (tmp_path / "en-US.txt").write_text('1 STR_LANGUAGE_NAME "English"\nSTR_YES "Yes"\n')
    (tmp_path / "fr-FR.txt").write_text('STR_LANGUAGE_NAME "Français"\n')
    table = read_folder(tmp_path)
    assert table.name_ids == {ENGLISH: 3, "fr-FR": 4}
    assert [table.texts[language][4] for language in (ENGLISH, "fr-FR")] == ["Français", "Français"]
    assert [table.texts[language][3] for language in (ENGLISH, "fr-FR")] == ["English", "English"]

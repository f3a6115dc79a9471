// The language list, the interface-text table and the message map.
#include "app/core/LumaqApp.h"

#include "app/core/SettingsFiles.h"
#include "app/core/StringTable.h"
#include "core/Profile.h"
#include "core/TextEncoding.h"

namespace app {

namespace {

// Character caps for LanguageText: the shorter applies to language names and to interface texts
// without a built-in string, the longer to messages and to interface texts that have a built-in
// string.
constexpr std::size_t kLongestText = 254;
constexpr std::size_t kLongestMessage = 511;

// A Language.ini text as UTF-8, cut to its longest length in characters;
// nullopt for a missing key.
std::optional<CString> LanguageText(const platform::IniFile& ini, std::string_view section,
                                    std::string_view key, std::size_t longest) {
    const auto raw = ini.Find(section, key);
    if (!raw)
        return std::nullopt;
    return CString(platform::CutToCharacters(platform::ToUtf8(*raw), longest));
}

} // namespace

void CLumaqAppApp::LoadLanguageStrings() {
    m_strLanguageCode = ProfileReader(GetSettingsFilePath()).Text("Language", "Default", "ENU", 49);
    const platform::IniFile ini = platform::IniFile::Load(LanguageFilePath(m_strAppFolder));
    // code is a view of m_strLanguageCode, so the member must stay unchanged while the lookups
    // below use it.
    const std::string_view code = m_strLanguageCode;

    m_strSupportedLanguages = LanguageText(ini, "Language", "Supported", kLongestText).value_or(CString());
    // Both name collections are cleared first, so a second load does not keep names from an
    // earlier list.
    m_mapLanguageNames.RemoveAll();
    m_arrLanguageNames.RemoveAll();
    // Items are taken as written; empty ones are skipped.
    for (int start = 0; start >= 0;) {
        const int comma = m_strSupportedLanguages.Find(',', start);
        const CString item = comma < 0 ? m_strSupportedLanguages.Mid(start)
                                       : m_strSupportedLanguages.Mid(start, comma - start);
        start = comma < 0 ? -1 : comma + 1;
        if (item.IsEmpty())
            continue;
        // A code without a definition is still listed, as "UNKNOWN", so the array keeps the order
        // of Supported.
        const CString name = LanguageText(ini, "Language Definition", item, kLongestText).value_or("UNKNOWN");
        m_arrLanguageNames.Add(name);
        m_mapLanguageNames.SetAt(item, name);
    }

    const auto entries = UiTextEntries();
    // The table is sized to the entry count so it stays index-parallel to UiTextEntries, which
    // GetUiText relies on.
    m_strUiText.SetSize(int(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const UiTextEntry& entry = entries[i];
        CString& text = m_strUiText[int(i)];
        if (entry.builtInId != kNoBuiltInString) {
            // Entries with a built-in string fall back to it when the language text is missing or
            // empty. Others fall back to defaultText only when the key is missing, so a key
            // present with an empty value stays empty.
            text = LanguageText(ini, code, entry.key, kLongestMessage).value_or(CString());
            if (text.IsEmpty())
                text = LoadBuiltInString(entry.builtInId);
        } else {
            text = LanguageText(ini, code, entry.key, kLongestText).value_or(CString(entry.defaultText));
        }
    }

    // Every message key gets an entry, stored empty when Language.ini lacks it, and GetMessageText
    // then uses the built-in string.
    m_mapMessages.RemoveAll();
    for (const MessageKey& message : MessageKeys())
        m_mapMessages.SetAt(CString(message.key),
                            LanguageText(ini, code, message.key, kLongestMessage).value_or(CString()));
}

CString CLumaqAppApp::GetMessageText(const CString& key, int builtInId) const {
    CString text;
    // Falls back when the key is missing or its text is empty, but only for a real builtInId. With
    // kNoBuiltInString the stored or empty text is returned.
    if ((!m_mapMessages.Lookup(key, text) || text.IsEmpty()) && builtInId != kNoBuiltInString)
        text = LoadBuiltInString(builtInId);
    return text;
}

const CString& CLumaqAppApp::GetUiText(UiGroup group, std::string_view key) const {
    // A static empty string, so the returned reference stays valid for an unknown entry or an
    // index past the table.
    static const CString none;
    const int index = FindUiTextEntry(group, key);
    return index >= 0 && index < m_strUiText.GetSize() ? m_strUiText[index] : none;
}

} // namespace app

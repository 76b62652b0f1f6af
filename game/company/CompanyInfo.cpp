/*
 * Keeps a profile panel and the preference store in step. Start loads both names, builds the logo
 * buttons and draws the avatar; from then on the save methods and SelectLogo write their change to
 * the store and flush it at once. Names pass through FitName on the way in and out, and stored
 * indices are checked against the current lists before use. A widget that is not set is skipped.
 */
#include "game/company/CompanyInfo.h"

#include "engine/core/DataAssets.h"
#include "engine/core/GameObject.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "game/core/PrefKeys.h"

namespace {

void ShowPicture(eng::Text* glyph, eng::Image* disc, const IconPicture& p) {
    if (glyph) glyph->text = eng::Icons::Glyph(p.icon);
    if (disc) disc->color = eng::Vec4(p.color, 1);
}

/// Length of the UTF-8 sequence a lead byte starts (1 for a stray continuation byte).
size_t SequenceLength(unsigned char lead) {
    // Tested from the longest down, as 0xF0 also passes the tests for three and two bytes.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

// Walks the text by UTF-8 lead bytes and counts characters, not bytes. With nameLimit 4, the input
// a, tab, b, é, c, d skips the tab and gives "abéc": four characters in five bytes.
std::string CompanyInfo::FitName(const std::string& text) const {
    std::string out;
    int chars = 0;
    for (size_t i = 0; i < text.size() && chars < nameLimit;) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t len = SequenceLength(lead);
        if (i + len > text.size()) break;  // a cut-off last character is dropped
        if (len == 1 && (lead < 0x20 || lead == 0x7F || lead >= 0x80)) {
            ++i;  // control characters and stray bytes have no place in a name
            continue;
        }
        out.append(text, i, len);
        i += len;
        ++chars;
    }
    return out;
}

void CompanyInfo::Start() {
    LoadCompanyName();
    LoadDriverName();
    InstantiateLogoButton();
    BTNUpdateDriverAvatar();
}

void CompanyInfo::OnEnable() {
    // The player's own driver may have changed on the drivers screen meanwhile.
    BTNUpdateDriverAvatar();
}

void CompanyInfo::LoadCompanyName() {
    std::string name = FitName(eng::PlayerPrefs::GetString(playerNameKey, keys::defaultPlayerName));
    // The default stands in for a name that is empty or has nothing left after FitName.
    if (name.empty()) name = keys::defaultPlayerName;
    if (eng::InputField* f = _companyNameInputField.Get()) {
        f->characterLimit = nameLimit;
        f->SetTextWithoutNotify(name);
    }
    if (eng::Text* t = _companyNameText.Get()) t->text = name;
}

void CompanyInfo::LoadDriverName() {
    std::string name = FitName(eng::PlayerPrefs::GetString(driverNameKey, keys::defaultDriverName));
    if (name.empty()) name = keys::defaultDriverName;
    if (eng::InputField* f = _driverNameInputField.Get()) {
        f->characterLimit = nameLimit;
        f->SetTextWithoutNotify(name);
    }
}

// An empty name is stored as it is; LoadCompanyName puts the default in its place at the next
// load.
void CompanyInfo::SaveCompanyName() {
    eng::InputField* f = _companyNameInputField.Get();
    if (!f) return;
    const std::string name = FitName(f->text());
    eng::PlayerPrefs::SetString(playerNameKey, name);
    eng::PlayerPrefs::Save();
    if (eng::Text* t = _companyNameText.Get()) t->text = name;
}

void CompanyInfo::SaveDriverName() {
    eng::InputField* f = _driverNameInputField.Get();
    if (!f) return;
    eng::PlayerPrefs::SetString(driverNameKey, FitName(f->text()));
    eng::PlayerPrefs::Save();
}

int CompanyInfo::UsedLogo() const {
    const int index = eng::PlayerPrefs::GetInt(usedLogoImageKey, 0);
    return index >= 0 && index < static_cast<int>(_logoButtons.size()) ? index : 0;
}

void CompanyInfo::InstantiateLogoButton() {
    // True once the buttons have been made, so a repeated call adds no second set.
    if (_firstTime) return;
    _firstTime = true;
    const int used = UsedLogo();
    eng::Transform* holder = _logoButtonsHolder.Get();
    const eng::Theme& theme = eng::Theme::Get();
    eng::Ref<CompanyInfo> self(this);
    for (size_t i = 0; i < _logoButtons.size(); ++i) {
        const IconPicture& logo = _logoButtons[i];
        // The current logo is shown before the holder is checked, so it appears even when no
        // buttons can be made.
        if (static_cast<int>(i) == used) ShowPicture(_logoImage.Get(), _logoDisc.Get(), logo);
        if (!holder) continue;
        eng::Button* b =
            theme.MakeIconButton(holder, "Logo Button " + std::to_string(i), logo.icon,
                                 eng::Vec4(logo.color, 1), eng::Vec4(logo.color * 0.7f, 1), 150);
        const int index = static_cast<int>(i);
        // The listener holds a Ref and a copied index: the Ref is tested at each click, and the
        // loop variable is gone by then.
        b->onClick.AddListener([self, index] {
            if (CompanyInfo* c = self.Get()) c->SelectLogo(index);
        });
    }
}

void CompanyInfo::SelectLogo(int index) {
    // Rejected before any panel changes or anything is stored, so the index kept is one that
    // UsedLogo accepts.
    if (index < 0 || index >= static_cast<int>(_logoButtons.size())) return;
    if (eng::GameObject* p = _logoPanel.Get()) p->SetActive(false);
    if (eng::GameObject* p = _companyInfoPanel.Get()) p->SetActive(true);
    ShowPicture(_logoImage.Get(), _logoDisc.Get(), _logoButtons[static_cast<size_t>(index)]);
    eng::PlayerPrefs::SetInt(usedLogoImageKey, index);
    eng::PlayerPrefs::Save();
}

void CompanyInfo::BTNOpenLogoPanel() {
    if (eng::GameObject* p = _logoPanel.Get()) p->SetActive(true);
}

void CompanyInfo::SetEditButtonColor() {
    if (eng::Button* b = EditButton.Get())
        if (auto* img = b->gameObject()->GetComponent<eng::Image>()) img->color = eng::Vec4(1);
}

void CompanyInfo::BTNUpdateDriverAvatar() {
    // With no faces there is nothing to fall back on, not even number 0, so picture and caption
    // stay as they are.
    if (_faces.empty()) return;
    int id = eng::PlayerPrefs::GetInt(keys::selectedDriver, 0);
    if (id < 0 || id >= static_cast<int>(_faces.size())) id = 0;
    ShowPicture(_avatarButton.Get(), _avatarDisc.Get(), _faces[static_cast<size_t>(id)]);
    // Names may be fewer than faces; a driver without one leaves the caption unchanged.
    if (eng::Text* t = _avatarName.Get(); t && static_cast<size_t>(id) < _driverNames.size())
        t->text = "Your driver: " + _driverNames[static_cast<size_t>(id)];
}

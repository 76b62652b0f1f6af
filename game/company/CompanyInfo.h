#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/company/CompanyLook.h"

namespace eng {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
class Transform;
}  // namespace eng

/// The company profile: the company's and the driver's names, the logo and the avatar of the
/// player's own driver, all kept in the preference store.
class CompanyInfo : public eng::Behaviour {
public:
    static constexpr const char* playerNameKey = "PlayerName";
    static constexpr const char* driverNameKey = "DriverName";
    static constexpr const char* usedLogoImageKey = "usedImage";

    eng::Ref<eng::Button> EditButton;
    eng::Ref<eng::Text> _companyNameText;
    eng::Ref<eng::InputField> _companyNameInputField;
    eng::Ref<eng::InputField> _driverNameInputField;
    /// The logo choices, in index order.
    std::vector<IconPicture> _logoButtons;
    eng::Ref<eng::GameObject> _logoPanel;
    eng::Ref<eng::GameObject> _companyInfoPanel;
    eng::Ref<eng::Transform> _logoButtonsHolder;
    /// The company logo shown in the panel: its glyph on a coloured disc.
    eng::Ref<eng::Text> _logoImage;
    eng::Ref<eng::Image> _logoDisc;
    bool _firstTime = false;
    /// Driver avatars by driver number.
    std::vector<IconPicture> _faces;
    eng::Ref<eng::Text> _avatarButton;
    eng::Ref<eng::Image> _avatarDisc;
    /// The avatar's caption ("Your driver: <roster name>"), by driver number like the faces.
    eng::Ref<eng::Text> _avatarName;
    std::vector<std::string> _driverNames;
    int nameLimit = 16;

    void LoadCompanyName();
    void LoadDriverName();
    void SaveCompanyName();
    void SaveDriverName();
    void InstantiateLogoButton();
    void SelectLogo(int index);
    void SetEditButtonColor();
    void BTNUpdateDriverAvatar();
    /// Opens the logo picker over the details.
    void BTNOpenLogoPanel();

    /// The stored logo index, or 0 when it names no logo.
    int UsedLogo() const;
    /// `text` cut to `nameLimit` characters (whole UTF-8 characters, control characters out).
    std::string FitName(const std::string& text) const;

    void Start() override;
    void OnEnable() override;
};

#pragma once

namespace eng {
class Engine;
class GameObject;
}  // namespace eng
class CompanyInfo;

/// Builds the company profile under `parent` (a UI object that fills the menu's panel area): the
/// company's logo and name, the name editors, the player's driver's avatar, and the logo picker.
CompanyInfo* BuildCompanyProfileScreen(eng::Engine& engine, eng::GameObject& parent);

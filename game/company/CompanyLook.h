#pragma once
#include <string>
#include <vector>

#include "game/company/DriversRoster.h"

/// The company logos and the longest name that fits the profile's labels (a data asset read
/// from assets/data/company.json).
class CompanyLook {
public:
    CompanyLook();
    explicit CompanyLook(const std::string& path);
    std::vector<IconPicture> logos;
    int nameLimit = 16;
};

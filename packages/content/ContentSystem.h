#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "packages/content/ContentLoader.h"

namespace pkg::content {

/// The content loader as an engine system: it delivers finished loads at the start of every
/// frame, on the main thread, so game code sees completions like any other frame event.
class ContentSystem : public eng::EngineSystem {
public:
    ContentSystem(std::string contentRoot, std::string cacheDir)
        : loader_(std::move(contentRoot), std::move(cacheDir)) {}
    ContentLoader& loader() { return loader_; }
    void FrameStart() override { loader_.Poll(); }
    /// The running engine's content system, or null.
    static ContentSystem* Current();

private:
    ContentLoader loader_;
};

}  // namespace pkg::content

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

/// The ears: the master volume, and (for sources with a spatial blend) where the listener is.
/// The last listener enabled is the one in use; without one the ears sit at the world origin.
class AudioListener : public Component {
public:
    /// Master volume, 0..1, applied on top of every source. Kept across scene loads.
    static float volume;
    /// The listener in use, or null.
    static AudioListener* Current();

protected:
    void EngineEnable() override;
    void EngineDisable() override;

private:
    static Ref<AudioListener> current_;
};

}  // namespace eng

#pragma once
// A widget's skin or texture: the one set directly in the scene, else the one its handle
// loads (once, by its resource path); none when neither gives one.
#include <memory>

#include "engine/assets/asset.h"

namespace gui_assets {

template <class T, class Handle>
eng::AssetRef<T> Or(const eng::AssetRef<T>& direct, const std::shared_ptr<Handle>& handle) {
  if (direct) return direct;
  if (!handle) return {};
  return handle->LoadAsync();
}

}  // namespace gui_assets

/*
 * Names asset kinds for messages and reads single pixels out of a texture's own RGBA8 buffer.
 */
#include "engine/assets/asset.h"

namespace eng {

const char* AssetKindName(AssetKind k) {
  switch (k) {
    case AssetKind::Texture:
      return "texture";
    case AssetKind::Sprite:
      return "sprite";
    case AssetKind::Material:
      return "material";
    case AssetKind::Template:
      return "object template";
    case AssetKind::Skin:
      return "GUI skin";
    case AssetKind::Font:
      return "font";
    case AssetKind::AudioClip:
      return "audio clip";
    case AssetKind::AnimationClip:
      return "animation clip";
    case AssetKind::AnimatorController:
      return "animator controller";
    case AssetKind::Mesh:
      return "mesh";
    case AssetKind::PhysicsMaterial:
      return "physics material";
    case AssetKind::Shader:
      return "shader";
    case AssetKind::Text:
      return "text";
  }
  // Reached only by a value outside the enum, since the switch covers each enumerator.
  return "asset";
}

Color32 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color32(0, 0, 0, 0);
  // Widened before multiplying, so big sizes do not overflow int. At width 4, pixel (1, 2) starts
  // at byte (2 * 4 + 1) * 4 = 36.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  // width, height and pixels are set separately, so the buffer may be shorter than the size says.
  if (i + 3 >= pixels.size()) return Color32(0, 0, 0, 0);
  return Color32(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
}

}  // namespace eng

// Keeps the game library non-empty while its folders fill up; also names the default asset folder.
namespace velmora {
const char* defaultAssetDir() { return VELMORA_DEFAULT_ASSET_DIR; }
}

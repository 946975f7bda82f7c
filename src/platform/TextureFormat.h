#pragma once
// Textures in one pixel format where the renderer draws each format with a shader program of
// its own. SDL's OpenGL ES 2 renderer (the browser, Android) links a program for every texture
// format the first time a texture of it is drawn: pictures with alpha (RGBA), opaque pictures
// (RGB) and rendered text (ARGB) would cost three links on the first frame, some 10 ms each in
// a browser. There every texture is made RGBA, which the renderer uploads as it is; other
// renderers keep SDL's own choice.

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Vesmora {

// A texture of `surface` (which stays the caller's), or null as SDL_CreateTextureFromSurface.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace Vesmora

#version 410

// The scene drawn into the window: the texel as it is.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

uniform sampler2D Texture0;

void main()
{
	FragColor = texture(Texture0, UV);
}

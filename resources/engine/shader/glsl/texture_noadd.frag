#version 410

// Textured shapes while the additive colour is zero: the texel times the vertex colour, with no uniform block to
// read for every fragment.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

uniform sampler2D Texture0;

void main()
{
	FragColor = texture(Texture0, UV) * Color;
}

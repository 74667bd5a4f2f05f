#version 410

// Shapes while the additive colour is zero: the vertex colour alone. A software rasteriser reads a uniform block
// for every fragment, so dropping the add takes that read off the most common draw.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

void main()
{
	FragColor = Color;
}

#version 410

// Separable Gaussian blur, 5 taps through linear sampling: g_pixelSize is the texel step, g_direction the axis.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

uniform sampler2D Texture0;

layout(std140) uniform PSConstants2D
{
	vec4 g_colorAdd;
	vec4 g_sdfParam;
	vec4 g_sdfOutlineColor;
	vec4 g_sdfShadowColor;
	vec2 g_pixelSize;
	vec2 g_direction;
};

void main()
{
	vec2 texelStep = g_direction * g_pixelSize;
	vec4 sum = texture(Texture0, UV) * 0.294117647058824;
	sum += (texture(Texture0, UV + 1.33333333333333 * texelStep) + texture(Texture0, UV - 1.33333333333333 * texelStep)) * 0.352941176470588;
	FragColor = sum;
}

#version 410

// Separable Gaussian blur, 9 taps through linear sampling: g_pixelSize is the texel step, g_direction the axis.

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
	vec4 sum = texture(Texture0, UV) * 0.227027027027027;
	sum += (texture(Texture0, UV + 1.38461538461538 * texelStep) + texture(Texture0, UV - 1.38461538461538 * texelStep)) * 0.316216216216216;
	sum += (texture(Texture0, UV + 3.23076923076923 * texelStep) + texture(Texture0, UV - 3.23076923076923 * texelStep)) * 0.070270270270270;
	FragColor = sum;
}

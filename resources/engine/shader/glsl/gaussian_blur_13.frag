#version 410

// Separable Gaussian blur, 13 taps through linear sampling: g_pixelSize is the texel step, g_direction the axis.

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
	vec4 sum = texture(Texture0, UV) * 0.196482550151140;
	sum += (texture(Texture0, UV + 1.41176470588235 * texelStep) + texture(Texture0, UV - 1.41176470588235 * texelStep)) * 0.296906964672834;
	sum += (texture(Texture0, UV + 3.29411764705882 * texelStep) + texture(Texture0, UV - 3.29411764705882 * texelStep)) * 0.0944703978504473;
	sum += (texture(Texture0, UV + 5.17647058823529 * texelStep) + texture(Texture0, UV - 5.17647058823529 * texelStep)) * 0.0103813624011481;
	FragColor = sum;
}

#version 410

// The print overlay's glyphs: white multi-channel distance-field text with a dark shadow 0.875 texels right of and below it; the vertex colour does not apply.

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
	vec4 g_internal;
};

float Median(vec3 s)
{
	return max(min(s.r, s.g), min(max(s.r, s.g), s.b));
}

// Distance units per screen pixel: the glyphs carry a distance range of 4 texels.
float ScreenRange()
{
	vec2 size = vec2(textureSize(Texture0, 0));
	return dot(4.0 / size, 0.5 / max(fwidth(UV), vec2(1e-6)));
}

float Coverage(float e, float range)
{
	return clamp(e * range + 0.5, 0.0, 1.0);
}

void main()
{
	float range = ScreenRange();
	vec2 size = vec2(textureSize(Texture0, 0));
	float text = sqrt(Coverage(Median(texture(Texture0, UV).rgb) - 0.5, range));
	float shadow = sqrt(Coverage(Median(texture(Texture0, UV - vec2(0.875) / size).rgb) - 0.5, range));
	FragColor = vec4(text, text, text, max(text, shadow));
}

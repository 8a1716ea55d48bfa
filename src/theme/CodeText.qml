AppText {
    fontSize: Theme.codeSize
    font.family: Theme.codeFont
}

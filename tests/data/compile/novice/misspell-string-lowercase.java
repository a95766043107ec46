public class Main {
    public static void main(String[] args) {
        string name = "Вася";
        System.out.println(name);
    }
}
